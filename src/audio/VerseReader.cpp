#include "audio/VerseReader.h"

#include "display/LabelModel.h"
#include "display/Passage.h"
#include "display/Scrolling.h"

#include <QDir>
#include <QScopedValueRollback>

VerseReader::VerseReader(Context context, PlayerFactory playerFactory, QObject *parent)
    : QObject(parent)
    , m_context(std::move(context))
    , m_playerFactory(std::move(playerFactory))
    , m_silent(m_context.silentEdition)
    , T1(m_context.clock.createTimer())
    , T2(m_context.clock.createTimer())
    , Tsplay(m_context.clock.createTimer())
    , THLrc(m_context.clock.createTimer())
    , TStop(m_context.clock.createTimer())
{
    T1->setInterval(80);
    T2->setInterval(2000);
    Tsplay->setInterval(103);
    THLrc->setInterval(1);
    THLrc->setSingleShot(true);
    TStop->setInterval(1);
    TStop->setSingleShot(true);
    connect(T1.get(), &Timer::timeout, this, &VerseReader::track);
    connect(T2.get(), &Timer::timeout, this, &VerseReader::delayedStart);
    connect(Tsplay.get(), &Timer::timeout, this, &VerseReader::scrollTick);
    connect(TStop.get(), &Timer::timeout, this, &VerseReader::stopTick);
    connect(THLrc.get(), &Timer::timeout, this, &VerseReader::handHighlightTick);
}

VerseReader::~VerseReader()
{
    if (m_player)
        m_player->disconnect(this);
}

void VerseReader::setHooks(Hooks hooks)
{
    m_hooks = std::move(hooks);
}

HighlightStyle VerseReader::style() const
{
    return m_hooks.highlightStyle ? m_hooks.highlightStyle() : HighlightStyle {};
}

MediaPlayer *VerseReader::ensurePlayer()
{
    // The player (and the media framework behind it) starts on first use, so a run
    // that never reads aloud does not pay for it.
    if (!m_player) {
        m_player = m_playerFactory ? m_playerFactory() : nullptr;
        if (!m_player) {
            playerUnavailable();
            return nullptr;
        }
        m_player->setVolume(m_volume);
        m_player->setMute(m_mute);
        connect(m_player.get(), &MediaPlayer::playStateChanged, this, &VerseReader::playStateChanged);
        connect(m_player.get(), &MediaPlayer::errorOccurred, this, &VerseReader::recordingError);
    }
    return m_player.get();
}

MediaPlayer::PlayState VerseReader::playState() const
{
    return m_player ? m_player->playState() : MediaPlayer::Stopped;
}

double VerseReader::position() const
{
    return m_player ? m_player->position() : 0.0;
}

void VerseReader::closePlayer()
{
    if (!m_player)
        return;
    const QScopedValueRollback closing(m_closing, true);
    m_player->close();
}

void VerseReader::openRecording(int group, double position)
{
    if (!audioAvailable())
        return;
    MediaPlayer *player = ensurePlayer();
    if (!player)
        return;
    m_openSound = m_context.passage.groupSoundName[group].trimmed();
    player->setUrl(m_context.audioFolder + m_openSound);
    player->setPosition(position);
}

void VerseReader::autoStart(const Commit &commit)
{
    const Passage &p = m_context.passage;
    const int c = commit.group;
    if (commit.shown && !commit.autoPlay && readingOff() && c != m_playGroup)
        closePlayer();
    if (commit.shown && (commit.autoPlay || !readingOff()) && p.groupHasAudio[c] && audioAvailable()) {
        if (commit.endVerseChosen && c == m_playGroup && playState() == MediaPlayer::Playing) {
            // A longer range of the passage being read: it just ends later.
            m_playEndTime = p.groupSoundEnd[c];
            return;
        }
        m_stoppedByUser = false;
        m_reachedPassageEnd = false;
        closePlayer();
        T1->start();
        T2->stop();
        Tsplay->stop();
        TStop->stop();
        m_playGroup = c;
        m_armedSound = p.groupSoundName[c];
        m_armedStart = p.groupSoundStart[c];
        T2->start();
    }
}

void VerseReader::passageRebuilt()
{
    // A recording goes with its chapter: when the playing group moved to another chapter
    // (with a recording of its own or none), the old recording stops rather than light
    // verses of a passage it does not read.
    if (recordingNoLongerShown())
        stopPlayback();
    m_keepManualLrc = false;
    // Tracking keeps its verse: the new layout lights it again (PaintLrcVerse), and the
    // next tick carries on from there.
    if (!(T1->isActive() && m_lrcNext > 0))
        m_lrcLast = 0;
}

bool VerseReader::recordingNoLongerShown() const
{
    const MediaPlayer::PlayState state = playState();
    if (state != MediaPlayer::Playing && state != MediaPlayer::Paused)
        return false;
    const Passage &p = m_context.passage;
    const int g = m_playGroup;
    return !p.groupShown[g] || !p.groupHasAudio[g] || p.groupSoundName[g].trimmed() != m_openSound;
}

void VerseReader::delayedStart()
{
    // The start belongs to the group that armed it, whichever group is current now; if
    // that group no longer shows the passage it was armed for, nothing starts.
    const int g = m_playGroup;
    const Passage &p = m_context.passage;
    T1->stop();
    T2->stop();
    if (!p.groupShown[g] || p.groupSoundName[g] != m_armedSound || p.groupSoundStart[g] != m_armedStart)
        return;
    m_playEndTime = p.groupSoundEnd[g];
    closePlayer();
    openRecording(g, readingOff() ? p.groupSoundStart[g] : double(p.groupPreEnd[g]));
    if (m_failed)
        return;
    T1->start();
    if (!m_scrollByLrc && m_context.layout.readScrollActive)
        Tsplay->start();
}

void VerseReader::playCommand(int currentGroup)
{
    if (playState() == MediaPlayer::Paused) {
        m_player->play();
        emit pauseInFront(true);
        return;
    }
    const int c = currentGroup;
    clearHighlight();
    T1->stop();
    m_playEndTime = m_context.passage.groupSoundEnd[c];
    closePlayer();
    m_playGroup = c;
    if (!m_context.passage.groupHasAudio[m_playGroup] || !audioAvailable()) {
        emit pauseInFront(false);
        return;
    }
    openRecording(m_playGroup, m_context.passage.groupSoundStart[m_playGroup]);
    if (m_failed)
        return;
    T1->start();
    if (m_hooks.relayout)
        m_hooks.relayout();
}

void VerseReader::playTitle(int slot)
{
    const Passage &p = m_context.passage;
    if (slot < 0 || slot >= p.titleCount)
        return;
    T1->stop();
    const int g = p.groupOfTitle[slot];
    m_playEndTime = p.groupSoundEnd[g];
    closePlayer();
    m_playGroup = g;
    if (!p.groupHasAudio[g] || !audioAvailable())
        return;
    openRecording(g, p.groupSoundStart[g]);
    if (m_failed)
        return;
    T1->start();
    if (m_hooks.relayout)
        m_hooks.relayout();
}

void VerseReader::pauseCommand()
{
    if (m_player)
        m_player->pause();
    emit pauseInFront(false);
}

void VerseReader::togglePause()
{
    if (T2->isActive() || !m_player)
        return;
    if (playState() == MediaPlayer::Playing) {
        m_player->pause();
        emit pauseInFront(false);
    } else if (playState() == MediaPlayer::Paused) {
        m_player->play();
        emit pauseInFront(true);
    }
}

void VerseReader::stopCommand()
{
    emit pauseInFront(false);
    TStop->start();
}

void VerseReader::stopTick()
{
    emit stopping();
    m_stoppedByUser = true;
    T1->stop();
    T2->stop();
    Tsplay->stop();
    closePlayer();
    TStop->stop();
}

void VerseReader::stopPlayback()
{
    T1->stop();
    T2->stop();
    Tsplay->stop();
    m_context.layout.readScrollActive = false;
    closePlayer();
}

void VerseReader::setSpeed(int index)
{
    if (index < 0 || index >= int(speedRates.size()))
        return;
    m_speedIndex = index;
    if (m_player)
        m_player->setRate(speedRates[index]);
    emit speedChanged(index);
}

void VerseReader::seekBy(double seconds)
{
    if (m_player && m_player->position() + seconds < m_player->duration())
        m_player->setPosition(m_player->position() + seconds);
}

void VerseReader::setVolume(int volume)
{
    const int next = qBound(0, volume, 100);
    if (next == m_volume)
        return;
    m_volume = next;
    if (m_player)
        m_player->setVolume(m_volume);
    emit volumeChanged(m_volume);
}

void VerseReader::setMute(bool mute)
{
    if (mute == m_mute)
        return;
    m_mute = mute;
    if (m_player)
        m_player->setMute(mute);
    emit muteChanged(mute);
}

void VerseReader::setOptions(bool manualLrc, bool scrollByLrc, int playtime)
{
    m_manualLrc = manualLrc;
    m_scrollByLrc = scrollByLrc;
    const int v = qBound(2, playtime, 40);
    Tsplay->setInterval(v * v + 3);
}

void VerseReader::setContinuousScroll(bool on)
{
    if (on)
        Tsplay->start();
    else
        Tsplay->stop();
}

void VerseReader::layoutDone(bool restoreHandHighlight)
{
    m_keepManualLrc = true;
    if (restoreHandHighlight)
        THLrc->start();
}

bool VerseReader::highlightPending() const
{
    return playState() == MediaPlayer::Playing && m_lrcNext > 0;
}

void VerseReader::clearHighlight()
{
    LabelModel::Restyle(m_context.labels).clearAll(style().normalColor);
}

void VerseReader::paintVerse(LabelModel::Restyle &restyle, int group, int verse, bool lit)
{
    const LayoutState &layout = m_context.layout;
    if (verse < 0 || verse >= int(layout.verseFirstLine[group].size()))
        return;
    restyle.paintLines(layout.verseFirstLine[group][verse], layout.verseLastLine[group][verse], style(), !lit);
    if (verse < int(layout.verseNumberLabel[group].size()))
        restyle.setNumberBold(layout.verseNumberLabel[group][verse], lit);
}

void VerseReader::track()
{
    const int g = m_playGroup;
    const auto &starts = m_context.passage.verseSoundStart[g];
    const double p = position();
    // One verse per tick: after a jump the highlight catches up tick by tick.
    if (m_lrcNext < int(starts.size()) && float(p) > starts[m_lrcNext]) {
        {
            LabelModel::Restyle restyle(m_context.labels);
            paintVerse(restyle, g, m_lrcNext, true);
            m_lrcLast = m_lrcNext;
            if (m_lrcNext > 0)
                paintVerse(restyle, g, m_lrcNext - 1, false);
            ++m_lrcNext;
        }
        const bool automatic = m_hooks.automaticSize && m_hooks.automaticSize();
        if (m_context.layout.readScrollNeeded && m_scrollByLrc && !automatic)
            m_context.scrolling.applyReadScroll(p, m_context.passage.groupSoundStart[g]);
    }
    if (position() > m_playEndTime) {
        m_reachedPassageEnd = readingOff();
        if (readingOff()) {
            closePlayer();
            emit pauseInFront(false);
            Tsplay->stop();
            m_context.layout.readScrollActive = false;
            T1->stop();
        }
    }
}

void VerseReader::scrollTick()
{
    const bool automatic = m_hooks.automaticSize && m_hooks.automaticSize();
    if (automatic || !m_context.layout.readScrollNeeded)
        return;
    m_context.scrolling.applyReadScroll(position(), m_context.passage.groupSoundStart[m_playGroup]);
}

void VerseReader::handHighlightTick()
{
    LabelModel &labels = m_context.labels;
    if (m_lrcLast <= 0 || m_lrcLast > labels.numCount())
        return;
    LabelModel::Restyle restyle(labels);
    verseHighlight::paintLabelVerse(restyle, m_context.layout, m_lrcLast, style());
    m_context.scrolling.ShiftLabels(-(labels.numbers()[m_lrcLast].top - m_context.layout.lrcLabelTop));
}

void VerseReader::resetTracking(bool unpaintLast)
{
    if (unpaintLast) {
        LabelModel::Restyle restyle(m_context.labels);
        paintVerse(restyle, m_playGroup, m_lrcLast, false);
    }
    m_lrcNext = 0;
    m_lrcLast = 0;
}

void VerseReader::playStateChanged(MediaPlayer::PlayState state)
{
    if (state == MediaPlayer::Stopped && readingOff()) {
        T2->stop();
        T1->stop();
        Tsplay->stop();
        m_context.layout.readScrollActive = false;
        emit stopEnabled(false);
        emit pauseInFront(false);
        resetTracking(m_reachedPassageEnd || m_stoppedByUser);
    } else if (state == MediaPlayer::Stopped) {
        resetTracking(false);
        if (m_player)
            m_player->setRate(speedRates[m_speedIndex]);
        // Only a recording that played to its end moves a continuous reading on; the
        // reader closing the player for an operator's command does not.
        if (!m_closing)
            emit recordingEnded(m_playGroup);
    } else if (state == MediaPlayer::Playing) {
        resetTracking(false);
        emit stopEnabled(true);
        if (m_player)
            m_player->setRate(speedRates[m_speedIndex]);
        emit pauseInFront(true);
    }
}

void VerseReader::dropTracking()
{
    T1->stop();
    T2->stop();
    Tsplay->stop();
    m_context.layout.readScrollActive = false;
    // A failed recording reports no Stopped change of its own, so the verse it was
    // reading would stay lit.
    LabelModel::Restyle(m_context.labels).clearAll(style().normalColor);
    m_lrcNext = 0;
    m_lrcLast = 0;
    emit pauseInFront(false);
    emit stopEnabled(false);
}

void VerseReader::playerUnavailable()
{
    // Without a player nothing can be read aloud: reading stays off for the rest of the
    // run; the text stays on screen.
    if (m_failed)
        return;
    m_failed = true;
    dropTracking();
    emit playerFailed();
}

void VerseReader::recordingError(const QString &reason)
{
    // One broken recording is refused; the passage stays on screen and every other
    // recording still plays.
    const QString file = QDir::toNativeSeparators(m_context.audioFolder + m_openSound);
    dropTracking();
    closePlayer();
    m_openSound.clear();
    emit recordingFailed(file, reason);
}

void VerseReader::handPress(int line)
{
    if (!m_manualLrc || T1->isActive() || T2->isActive())
        return;
    LabelModel::Restyle restyle(m_context.labels);
    const LayoutState &layout = m_context.layout;
    if (m_lrcLast > 0)
        restyle.clearAll(style().normalColor);
    for (int n = 1; n <= restyle.model().numCount() && n < int(layout.labelFirstLine.size()); ++n) {
        if (layout.labelFirstLine[n] <= line && line <= layout.labelLastLine[n]) {
            verseHighlight::paintLabelVerse(restyle, layout, n, style());
            m_lrcLast = n;
            break;
        }
    }
}

void VerseReader::PaintLrcVerse()
{
    LabelModel::Restyle restyle(m_context.labels);
    if (m_lrcLast > 0 && m_manualLrc && !T1->isActive()) {
        if (m_lrcLast <= m_context.labels.numCount())
            verseHighlight::paintLabelVerse(restyle, m_context.layout, m_lrcLast, style());
    } else if (m_lrcNext > 0 && T1->isActive()) {
        paintVerse(restyle, m_playGroup, m_lrcLast, true);
    }
}
