#include "audio/VerseReader.h"

#include "display/LabelModel.h"
#include "display/Passage.h"
#include "display/Scrolling.h"
#include "selection/VerseGroups.h"

VerseReader::VerseReader(Context context, PlayerFactory playerFactory, QObject *parent)
    : QObject(parent)
    , m_context(std::move(context))
    , m_playerFactory(std::move(playerFactory))
    , m_silent(m_context.silentEdition)
{
    T1.setInterval(80);
    T2.setInterval(2000);
    Tsplay.setInterval(103);
    THLrc.setInterval(1);
    THLrc.setSingleShot(true);
    TStop.setInterval(1);
    TStop.setSingleShot(true);
    connect(&T1, &QTimer::timeout, this, &VerseReader::track);
    connect(&T2, &QTimer::timeout, this, &VerseReader::delayedStart);
    connect(&Tsplay, &QTimer::timeout, this, &VerseReader::scrollTick);
    connect(&TStop, &QTimer::timeout, this, &VerseReader::stopTick);
    connect(&THLrc, &QTimer::timeout, this, [this] {
        if (lrcLast <= 0 || lrcLast > m_context.labels.numCount)
            return;
        verseHighlight::paintLabelVerse(m_context.labels, m_context.layout, lrcLast, highlightStyle());
        m_context.scrolling.ShiftLabels(-(m_context.labels.number(lrcLast).top - m_context.layout.lrcLabelTop));
        m_context.labels.notifyChanged();
    });
    highlightStyle = [] { return HighlightStyle {}; };
    automaticSize = [] { return false; };
}

VerseReader::~VerseReader()
{
    if (m_player)
        m_player->disconnect(this);
}

MediaPlayer *VerseReader::ensurePlayer()
{
    // The player (and the media framework behind it) starts on first use, so a run
    // that never reads aloud does not pay for it.
    if (!m_player) {
        m_player = m_playerFactory ? m_playerFactory() : nullptr;
        if (!m_player) {
            playerError();
            return nullptr;
        }
        m_player->setVolume(m_volume);
        m_player->setMute(m_mute);
        connect(m_player.get(), &MediaPlayer::playStateChanged, this, &VerseReader::playStateChanged);
        connect(m_player.get(), &MediaPlayer::errorOccurred, this, &VerseReader::playerError);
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
    if (m_player)
        m_player->close();
}

void VerseReader::openRecording(int group, double position)
{
    if (!audioAvailable())
        return;
    MediaPlayer *player = ensurePlayer();
    if (!player)
        return;
    player->setUrl(m_context.audioFolder + m_context.passage.groupSoundName[group].trimmed());
    if (!m_failed)
        player->setPosition(position);
}

void VerseReader::autoStart(int c, bool autoPlayChecked)
{
    const Passage &p = m_context.passage;
    const bool shown = m_context.groups.takesPart(c);
    if (shown && !autoPlayChecked && readingOff && c != playGroup)
        closePlayer();
    if (shown && (autoPlayChecked || !readingOff) && p.groupHasAudio[c] && audioAvailable()) {
        if (m_context.groups.group(c).Cbjend.index() > 0 && c == playGroup && playState() == MediaPlayer::Playing) {
            // A longer range of the passage being read: it just ends later.
            playEndTime = p.groupSoundEnd[c];
            return;
        }
        stoppedByUser = false;
        reachedPassageEnd = false;
        closePlayer();
        T1.start();
        T2.stop();
        Tsplay.stop();
        TStop.stop();
        playGroup = c;
        T2.start();
    }
}

void VerseReader::delayedStart()
{
    const int c = m_context.groups.curGroup();
    const Passage &p = m_context.passage;
    T1.stop();
    playEndTime = p.groupSoundEnd[c];
    closePlayer();
    openRecording(c, readingOff ? p.groupSoundStart[c] : double(p.groupPreEnd[c]));
    T2.stop();
    if (m_failed)
        return;
    T1.start();
    if (!scrollByLrc && m_context.layout.readScrollActive)
        Tsplay.start();
}

void VerseReader::playCommand()
{
    if (playState() == MediaPlayer::Paused) {
        m_player->play();
        emit pauseInFront(true);
        return;
    }
    const int c = m_context.groups.curGroup();
    clearHighlight();
    T1.stop();
    playEndTime = m_context.passage.groupSoundEnd[c];
    closePlayer();
    playGroup = c;
    if (!m_context.passage.groupHasAudio[playGroup] || !audioAvailable()) {
        emit pauseInFront(false);
        return;
    }
    openRecording(playGroup, m_context.passage.groupSoundStart[playGroup]);
    if (m_failed)
        return;
    T1.start();
    if (relayout)
        relayout();
}

void VerseReader::playTitle(int slot)
{
    const Passage &p = m_context.passage;
    if (slot < 0 || slot >= p.titleCount)
        return;
    T1.stop();
    const int g = p.groupOfTitle[slot];
    playEndTime = p.groupSoundEnd[g];
    closePlayer();
    playGroup = g;
    if (!p.groupHasAudio[g] || !audioAvailable())
        return;
    openRecording(g, p.groupSoundStart[g]);
    if (m_failed)
        return;
    T1.start();
    if (relayout)
        relayout();
}

void VerseReader::pauseCommand()
{
    if (m_player)
        m_player->pause();
    emit pauseInFront(false);
}

void VerseReader::togglePause()
{
    if (T2.isActive() || !m_player)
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
    TStop.start();
}

void VerseReader::stopTick()
{
    stoppedByUser = true;
    T1.stop();
    T2.stop();
    Tsplay.stop();
    closePlayer();
    TStop.stop();
}

void VerseReader::stopPlayback()
{
    T1.stop();
    T2.stop();
    Tsplay.stop();
    m_context.layout.readScrollActive = false;
    closePlayer();
}

void VerseReader::setSpeed(int index)
{
    if (index < 0 || index >= int(speedRates.size()))
        return;
    speedIndex = index;
    if (m_player)
        m_player->setRate(speedRates[index]);
}

void VerseReader::setVolume(int volume)
{
    m_volume = qBound(0, volume, 100);
    if (m_player)
        m_player->setVolume(m_volume);
}

void VerseReader::setMute(bool mute)
{
    m_mute = mute;
    if (m_player)
        m_player->setMute(mute);
}

void VerseReader::setScrollPeriod(int playtime)
{
    Tsplay.setInterval(playtime * playtime + 3);
}

void VerseReader::setContinuousScroll(bool on)
{
    if (on)
        Tsplay.start();
    else
        Tsplay.stop();
}

bool VerseReader::highlightPending() const
{
    return playState() == MediaPlayer::Playing && lrcNext > 0;
}

void VerseReader::clearHighlight()
{
    verseHighlight::clearAll(m_context.labels, highlightStyle().normalColor);
    m_context.labels.notifyChanged();
}

void VerseReader::paintVerse(int group, int verse)
{
    const LayoutState &layout = m_context.layout;
    if (verse < 0 || verse >= int(layout.verseFirstLine[group].size()))
        return;
    const HighlightStyle style = highlightStyle();
    verseHighlight::paintLines(m_context.labels, layout.verseFirstLine[group][verse], layout.verseLastLine[group][verse], style);
    if (verse < int(layout.verseNumberLabel[group].size())) {
        const int n = layout.verseNumberLabel[group][verse];
        if (n >= 1 && n <= m_context.labels.numCount)
            m_context.labels.number(n).bold = true;
    }
}

void VerseReader::unpaintVerse(int group, int verse)
{
    const LayoutState &layout = m_context.layout;
    if (verse < 0 || verse >= int(layout.verseFirstLine[group].size()))
        return;
    HighlightStyle normal = highlightStyle();
    normal.lrcColor = normal.normalColor;
    normal.italic = false;
    normal.underline = false;
    verseHighlight::paintLines(m_context.labels, layout.verseFirstLine[group][verse], layout.verseLastLine[group][verse], normal);
    if (verse < int(layout.verseNumberLabel[group].size())) {
        const int n = layout.verseNumberLabel[group][verse];
        if (n >= 1 && n <= m_context.labels.numCount)
            m_context.labels.number(n).bold = false;
    }
}

void VerseReader::track()
{
    const int g = playGroup;
    const auto &starts = m_context.passage.verseSoundStart[g];
    const double p = position();
    // One verse per tick: after a jump the highlight catches up tick by tick.
    if (lrcNext < int(starts.size()) && float(p) > starts[lrcNext]) {
        paintVerse(g, lrcNext);
        lrcLast = lrcNext;
        if (lrcNext > 0)
            unpaintVerse(g, lrcNext - 1);
        ++lrcNext;
        m_context.labels.notifyChanged();
        if (m_context.layout.readScrollNeeded && scrollByLrc)
            m_context.scrolling.applyReadScroll(p, m_context.passage.groupSoundStart[g]);
    }
    if (position() > playEndTime) {
        reachedPassageEnd = readingOff;
        if (readingOff) {
            closePlayer();
            emit pauseInFront(false);
            Tsplay.stop();
            m_context.layout.readScrollActive = false;
            T1.stop();
        }
    }
}

void VerseReader::scrollTick()
{
    if (automaticSize() || !m_context.layout.readScrollNeeded)
        return;
    m_context.scrolling.applyReadScroll(position(), m_context.passage.groupSoundStart[playGroup]);
}

void VerseReader::playStateChanged(MediaPlayer::PlayState state)
{
    if (state == MediaPlayer::Stopped && readingOff) {
        T2.stop();
        T1.stop();
        Tsplay.stop();
        m_context.layout.readScrollActive = false;
        emit stopEnabled(false);
        emit pauseInFront(false);
        if (reachedPassageEnd || stoppedByUser) {
            unpaintVerse(playGroup, lrcLast);
            m_context.labels.notifyChanged();
        }
        lrcNext = 0;
        lrcLast = 0;
    } else if (state == MediaPlayer::Stopped) {
        lrcNext = 0;
        lrcLast = 0;
        if (m_player)
            m_player->setRate(speedRates[speedIndex]);
        m_context.groups.AdvanceChapter(!readingOff);
    } else if (state == MediaPlayer::Playing) {
        lrcNext = 0;
        lrcLast = 0;
        emit stopEnabled(true);
        if (m_player)
            m_player->setRate(speedRates[speedIndex]);
        emit pauseInFront(true);
    }
}

void VerseReader::playerError()
{
    // Losing the projected passage because audio failed would be worse than silence:
    // reading stops and stays off for the rest of the run; the text stays on screen.
    if (m_failed)
        return;
    m_failed = true;
    T1.stop();
    T2.stop();
    Tsplay.stop();
    m_context.layout.readScrollActive = false;
    if (m_player)
        m_player->close();
    emit pauseInFront(false);
    emit stopEnabled(false);
    emit playerFailed();
}

void VerseReader::handPress(int line)
{
    if (!manualLrc || T1.isActive() || T2.isActive())
        return;
    LabelModel &labels = m_context.labels;
    const LayoutState &layout = m_context.layout;
    if (lrcLast > 0)
        verseHighlight::clearAll(labels, highlightStyle().normalColor);
    for (int n = 1; n <= labels.numCount && n < int(layout.labelFirstLine.size()); ++n) {
        if (layout.labelFirstLine[n] <= line && line <= layout.labelLastLine[n]) {
            verseHighlight::paintLabelVerse(labels, layout, n, highlightStyle());
            lrcLast = n;
            break;
        }
    }
    labels.notifyChanged();
}

void VerseReader::PaintLrcVerse()
{
    if (lrcLast > 0 && manualLrc && !T1.isActive()) {
        if (lrcLast <= m_context.labels.numCount)
            verseHighlight::paintLabelVerse(m_context.labels, m_context.layout, lrcLast, highlightStyle());
    } else if (lrcNext > 0 && T1.isActive()) {
        paintVerse(playGroup, lrcLast);
    }
    m_context.labels.notifyChanged();
}
