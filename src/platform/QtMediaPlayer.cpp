/*
 * Plays one local file at a time through QMediaPlayer and keeps its own play state, which follows
 * the calls made here and not the backend's. setUrl() closes the old file and load() starts the
 * new one; the first known length then leads to applyWhenReady(), which hands over the held
 * position and the rate. Ends and errors pass through zero-length timers to onEndOfMedia() and the
 * delivery in reportError(). Each timer carries the m_generation it was made under and does
 * nothing once that number has moved on.
 */
#include "platform/QtMediaPlayer.h"

#include <cmath>

#include <QAudio>
#include <QAudioOutput>
#include <QDir>
#include <QFileInfo>
#include <QTimer>
#include <QUrl>

#include <algorithm>

namespace {

// A file whose length never becomes known still gets its start position after this.
constexpr int kSeekFallbackMs = 1500;
// An end reported further than this before the media's length is not believed...
constexpr qint64 kCutShortMs = 500;
// ...unless it keeps coming back.
constexpr int kMaxRestarts = 3;

} // namespace

QtMediaPlayer::QtMediaPlayer(QObject *parent)
    : MediaPlayer(parent)
    , m_player(new QMediaPlayer(this))
    , m_output(new QAudioOutput(this))
{
    m_player->setAudioOutput(m_output);
    applyOutput();

    connect(m_player, &QMediaPlayer::durationChanged, this, [this](qint64 ms) {
        // Clearing the source can report a length of 0, which does not count as ready. Later
        // corrections of the length are ignored too, so the start position is applied once per
        // load().
        const bool ready = ms > 0 && !m_filePath.isEmpty();
        if (ready && !m_ready) {
            m_ready = true;
            applyWhenReady();
        }
    });
    connect(m_player, &QMediaPlayer::mediaStatusChanged, this, &QtMediaPlayer::onMediaStatus);
    connect(m_player, &QMediaPlayer::errorOccurred, this, [this](QMediaPlayer::Error, const QString &text) {
        // The backend often raises several errors for one broken file; one report is enough.
        if (m_filePath.isEmpty() || m_errorGeneration == m_generation)
            return;
        m_errorGeneration = m_generation;
        reportError(QStringLiteral("Cannot play %1: %2").arg(QDir::toNativeSeparators(m_filePath), text));
    });
}

QtMediaPlayer::~QtMediaPlayer()
{
    // Teardown must not call back into whoever owns us.
    m_player->disconnect(this);
    m_player->stop();
}

void QtMediaPlayer::setUrl(const QString &filePath)
{
    // Closing first raises m_generation, so the error below belongs to the new request, and the
    // old file is gone even when the new one cannot be read.
    close();
    const QFileInfo info(filePath);
    if (!info.isFile() || !info.isReadable()) {
        reportError(QStringLiteral("Cannot play %1: the file does not exist or cannot be read")
                        .arg(QDir::toNativeSeparators(filePath)));
        return;
    }
    m_filePath = info.absoluteFilePath();
    m_restarts = 0;
    load();
    setState(Playing);
}

void QtMediaPlayer::close()
{
    ++m_generation;
    forgetMedia();
    if (m_state == Playing || m_state == Paused)
        setState(Stopped);
}

void QtMediaPlayer::play()
{
    if (m_filePath.isEmpty() || m_state == Playing)
        return;
    if (m_state != Paused)
        ++m_generation; // a restart: a failure now is a new failure
    // The file ended early during the pause: load() opens it again and m_pendingSeekMs brings back
    // the place.
    if (m_reopenOnPlay) {
        m_reopenOnPlay = false;
        load();
        setState(Playing);
        return;
    }
    m_player->play();
    setState(Playing);
}

void QtMediaPlayer::pause()
{
    if (m_state != Playing)
        return;
    m_player->pause();
    setState(Paused);
}

void QtMediaPlayer::stop()
{
    if (m_filePath.isEmpty())
        return;
    ++m_generation;
    // The held position goes before applyOutput(), which would otherwise keep the output muted.
    m_pendingSeekMs = -1;
    m_seekInFlightMs = -1;
    m_reopenOnPlay = false;
    m_player->stop();
    applyOutput();
    if (m_state == Playing || m_state == Paused)
        setState(Stopped);
}

double QtMediaPlayer::position() const
{
    if (m_filePath.isEmpty())
        return 0.0;
    if (m_pendingSeekMs >= 0)
        return m_pendingSeekMs / 1000.0;
    const qint64 actual = m_player->position();
    // With a target of 60000 ms and a backend still at 0, the answer is 60.0; from 59900 ms on the
    // seek counts as done and the real position is given.
    if (m_seekInFlightMs >= 0) {
        if (actual < m_seekInFlightMs - 100)
            return m_seekInFlightMs / 1000.0;
        m_seekInFlightMs = -1;
    }
    return actual / 1000.0;
}

void QtMediaPlayer::setPosition(double seconds)
{
    if (m_filePath.isEmpty())
        return;
    const qint64 ms = std::max<qint64>(0, qRound64(seconds * 1000.0));
    // A seek sent before the length is known, or before a reopening, would be lost, so it is held
    // and replaces any earlier held one.
    if (m_ready && !m_reopenOnPlay) {
        m_player->setPosition(ms);
        m_seekInFlightMs = ms;
        return;
    }
    m_pendingSeekMs = ms;
    applyOutput();
}

double QtMediaPlayer::duration() const
{
    return m_filePath.isEmpty() ? 0.0 : m_player->duration() / 1000.0;
}

MediaPlayer::PlayState QtMediaPlayer::playState() const
{
    return m_state;
}

void QtMediaPlayer::setRate(double rate)
{
    m_rate = std::clamp(rate, 0.25, 4.0);
    // Before that the rate only waits in m_rate; load() starts at 1.0 and applyWhenReady() sets
    // it.
    if (m_ready)
        m_player->setPlaybackRate(m_rate);
}

int QtMediaPlayer::volume() const
{
    return m_volume;
}

void QtMediaPlayer::setVolume(int volume)
{
    m_volume = std::clamp(volume, 0, 100);
    applyOutput();
}

void QtMediaPlayer::setMute(bool mute)
{
    m_muted = mute;
    applyOutput();
}

void QtMediaPlayer::setState(PlayState state)
{
    if (m_state == state)
        return;
    m_state = state;
    emit playStateChanged(state);
}

void QtMediaPlayer::load()
{
    m_ready = false;
    m_player->setPlaybackRate(1.0);
    // QMediaPlayer ignores a source equal to the current one, so a reopening of the same file
    // needs the empty one in between.
    m_player->setSource(QUrl());
    m_player->setSource(QUrl::fromLocalFile(m_filePath));
    m_player->play();
    applyOutput();
    const quint64 generation = m_generation;
    QTimer::singleShot(kSeekFallbackMs, this, [this, generation] {
        if (generation == m_generation && !m_ready && !m_filePath.isEmpty())
            applyWhenReady();
    });
}

void QtMediaPlayer::forgetMedia()
{
    m_pendingSeekMs = -1;
    m_seekInFlightMs = -1;
    m_ready = false;
    m_reopenOnPlay = false;
    // The path is cleared before the backend is touched, since the length and error handlers
    // ignore signals while it is empty.
    m_filePath.clear();
    m_player->stop();
    m_player->setSource(QUrl());
    applyOutput();
}

void QtMediaPlayer::applyWhenReady()
{
    if (m_pendingSeekMs >= 0) {
        m_player->setPosition(m_pendingSeekMs);
        m_seekInFlightMs = m_pendingSeekMs;
        // The position moves from held to in flight, and only then does applyOutput() below lift
        // the mute.
        m_pendingSeekMs = -1;
    }
    if (m_player->playbackRate() != m_rate)
        m_player->setPlaybackRate(m_rate);
    applyOutput();
}

void QtMediaPlayer::applyOutput()
{
    // The volume scale is perceptual, like a volume slider; the output wants amplitude.
    m_output->setVolume(
        QAudio::convertVolume(m_volume / 100.0f, QAudio::LogarithmicVolumeScale, QAudio::LinearVolumeScale));
    m_output->setMuted(m_muted || m_pendingSeekMs >= 0);
}

void QtMediaPlayer::onMediaStatus(QMediaPlayer::MediaStatus status)
{
    if (status != QMediaPlayer::EndOfMedia)
        return;
    const quint64 generation = m_generation;
    QTimer::singleShot(0, this, [this, generation] {
        if (generation == m_generation)
            onEndOfMedia();
    });
}

void QtMediaPlayer::onEndOfMedia()
{
    if (m_state != Playing && m_state != Paused)
        return;
    // An early end can come before a seek took effect: reopen where playback was meant to be.
    const qint64 reached = m_pendingSeekMs >= 0 ? m_pendingSeekMs : qint64(std::llround(position() * 1000.0));
    const qint64 length = m_player->duration();
    // With a length of 180000 ms, an end at 2000 opens the file again there, while one at 179500
    // or later is real. The count runs from setUrl(), so a fourth early end is taken as it is.
    if (length > 0 && reached < length - kCutShortMs && m_restarts < kMaxRestarts) {
        ++m_restarts;
        ++m_generation;
        m_pendingSeekMs = reached > 0 ? reached : -1;
        m_seekInFlightMs = -1;
        // Paused, the listener keeps the place it paused at; the file opens again on resume.
        if (m_state == Paused)
            m_reopenOnPlay = true;
        else
            load();
        return;
    }
    setState(Stopped);
}

void QtMediaPlayer::reportError(const QString &message)
{
    const quint64 generation = m_generation;
    QTimer::singleShot(0, this, [this, generation, message] {
        if (generation != m_generation)
            return; // the file in question was closed meanwhile
        const PlayState before = m_state;
        const quint64 current = ++m_generation;
        m_pendingSeekMs = -1;
        m_seekInFlightMs = -1;
        m_reopenOnPlay = false;
        m_player->stop();
        applyOutput();
        // m_state is set directly, so that handlers hear of the error before the stop.
        m_state = Stopped;
        m_errorGeneration = current; // stopping a broken pipeline may raise more of the same
        emit errorOccurred(message);
        // A handler that opened, closed or restarted something has raised m_generation; a Stopped
        // sent now would speak of the wrong playback.
        if (current == m_generation && m_state == Stopped && (before == Playing || before == Paused))
            emit playStateChanged(Stopped);
    });
}
