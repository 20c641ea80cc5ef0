#include "audio/VerseReader.h"

#include "display/Passage.h"

#include <QDir>
#include <QScopedValueRollback>

VerseReader::VerseReader(Context context, PlayerFactory playerFactory, QObject *parent)
    : QObject(parent)
    , m_context(std::move(context))
    , m_playerFactory(std::move(playerFactory))
    , m_silent(m_context.silentEdition)
    , T1(m_context.clock.createTimer())
    , T2(m_context.clock.createTimer())
    , TStop(m_context.clock.createTimer())
{
    T1->setInterval(80);
    T2->setInterval(2000);
    TStop->setInterval(1);
    TStop->setSingleShot(true);
    connect(T1.get(), &Timer::timeout, this, &VerseReader::checkPassageEnd);
    connect(T2.get(), &Timer::timeout, this, &VerseReader::delayedStart);
    connect(TStop.get(), &Timer::timeout, this, &VerseReader::stopTick);
}

VerseReader::~VerseReader()
{
    if (m_player)
        m_player->disconnect(this);
}

void VerseReader::setRelayout(std::function<void()> relayout)
{
    m_relayout = std::move(relayout);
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

double VerseReader::recordingLength() const
{
    return m_player && !m_openSound.isEmpty() ? m_player->duration() : 0.0;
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
        // Following restarts from nothing; the continuous scroll waits for the start.
        setFollowing(false);
        setFollowing(true);
        T2->stop();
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
    setFollowing(false);
    T2->stop();
    if (!p.groupShown[g] || p.groupSoundName[g] != m_armedSound || p.groupSoundStart[g] != m_armedStart)
        return;
    m_playEndTime = p.groupSoundEnd[g];
    closePlayer();
    openRecording(g, readingOff() ? p.groupSoundStart[g] : double(p.groupPreEnd[g]));
    if (m_failed)
        return;
    setFollowing(true);
    emit startedAfterDelay();
}

void VerseReader::playCommand(int currentGroup)
{
    if (playState() == MediaPlayer::Paused) {
        m_player->play();
        emit pauseInFront(true);
        return;
    }
    const int c = currentGroup;
    emit highlightOut();
    setFollowing(false);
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
    setFollowing(true);
    if (m_relayout)
        m_relayout();
}

void VerseReader::playTitle(int slot)
{
    const Passage &p = m_context.passage;
    if (slot < 0 || slot >= p.titleCount)
        return;
    setFollowing(false);
    const int g = p.groupOfTitle[slot];
    m_playEndTime = p.groupSoundEnd[g];
    closePlayer();
    m_playGroup = g;
    if (!p.groupHasAudio[g] || !audioAvailable())
        return;
    openRecording(g, p.groupSoundStart[g]);
    if (m_failed)
        return;
    setFollowing(true);
    if (m_relayout)
        m_relayout();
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
    setFollowing(false);
    T2->stop();
    closePlayer();
    TStop->stop();
}

void VerseReader::stopPlayback()
{
    setFollowing(false);
    T2->stop();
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

void VerseReader::setFollowing(bool on)
{
    if (on)
        T1->start();
    else
        T1->stop();
    emit followingChanged(on);
}

void VerseReader::checkPassageEnd()
{
    if (position() <= m_playEndTime)
        return;
    m_reachedPassageEnd = readingOff();
    if (readingOff()) {
        closePlayer();
        emit pauseInFront(false);
        setFollowing(false);
    }
}

void VerseReader::playStateChanged(MediaPlayer::PlayState state)
{
    if (state == MediaPlayer::Stopped && readingOff()) {
        T2->stop();
        setFollowing(false);
        emit stopEnabled(false);
        emit pauseInFront(false);
        emit trackingReset(m_reachedPassageEnd || m_stoppedByUser);
    } else if (state == MediaPlayer::Stopped) {
        emit trackingReset(false);
        if (m_player)
            m_player->setRate(speedRates[m_speedIndex]);
        // Only a recording that played to its end moves a continuous reading on; the
        // reader closing the player for an operator's command does not.
        if (!m_closing)
            emit recordingEnded(m_playGroup);
    } else if (state == MediaPlayer::Playing) {
        emit trackingReset(false);
        emit stopEnabled(true);
        if (m_player)
            m_player->setRate(speedRates[m_speedIndex]);
        emit pauseInFront(true);
    }
}

void VerseReader::dropTracking()
{
    setFollowing(false);
    T2->stop();
    // A failed recording reports no Stopped change of its own, so the verse it was
    // reading would stay lit.
    emit trackingDropped();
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
