#include "platform/FluidSynthPlayer.h"

#include <QAudio>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <fluidsynth.h>

#include <algorithm>
#include <chrono>

#include <pthread.h>
#include <sched.h>

namespace {

constexpr int kPollMs = 40;
// Gain at full volume; FluidSynth's own default of 0.2 sits near the middle of the slider.
constexpr float kFullGain = 0.6f;
constexpr qint64 kMaxMidiBytes = 16 * 1024 * 1024;
// Without an audio device: one period rendered at a time, with as much audio buffered
// as a sound card typically holds.
constexpr int kPeriodFrames = 512;
constexpr int kBufferedPeriods = 4;
constexpr int kRealtimePriority = 60;

qint64 steadyNanoseconds()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

} // namespace

FluidSynthPlayer::FluidSynthPlayer(QObject *parent)
    : FluidSynthPlayer(QString::fromLatin1(kDefaultSoundFont), parent)
{
}

FluidSynthPlayer::FluidSynthPlayer(const QString &soundFontPath, QObject *parent)
    : MediaPlayer(parent)
    , m_soundFontPath(soundFontPath)
{
    m_poll.setInterval(kPollMs);
    connect(&m_poll, &QTimer::timeout, this, &FluidSynthPlayer::poll);
}

FluidSynthPlayer::~FluidSynthPlayer()
{
    m_poll.stop();
    // The audio thread goes first: nothing may render while the rest is taken down.
    if (m_renderThread.joinable()) {
        {
            std::lock_guard lock(m_threadMutex);
            m_quit = true;
        }
        m_wake.notify_all();
        m_renderThread.join();
    }
    if (m_driver)
        delete_fluid_audio_driver(m_driver);
    if (m_player)
        delete_fluid_player(m_player);
    if (m_synth)
        delete_fluid_synth(m_synth);
    if (m_settings)
        delete_fluid_settings(m_settings);
}

void FluidSynthPlayer::setUrl(const QString &filePath)
{
    close();
    const QString shownPath = QDir::toNativeSeparators(filePath);
    QString error;
    if (!ensureSynth(&error)) {
        reportError(error);
        return;
    }
    QFile file(filePath);
    if (!QFileInfo(filePath).isFile() || !file.open(QIODevice::ReadOnly)) {
        reportError(QStringLiteral("Cannot play %1: the file does not exist or cannot be read").arg(shownPath));
        return;
    }
    std::optional<MidiTiming> timing;
    if (file.size() <= kMaxMidiBytes)
        timing = MidiTiming::read(file.readAll());
    if (!timing) {
        reportError(QStringLiteral("Cannot play %1: not a readable MIDI file").arg(shownPath));
        return;
    }
    m_filePath = filePath;
    m_timing = std::move(*timing);
    if (!startPiece(&error)) {
        m_filePath.clear();
        reportError(error);
        return;
    }
    setState(Playing);
}

void FluidSynthPlayer::close()
{
    ++m_generation;
    releasePiece();
    if (m_synth)
        fluid_synth_all_sounds_off(m_synth, -1);
    m_filePath.clear();
    m_timing = MidiTiming();
    if (m_state == Playing || m_state == Paused)
        setState(Stopped);
}

void FluidSynthPlayer::play()
{
    if (m_filePath.isEmpty() || m_state == Playing)
        return;
    if (m_state == Paused && m_player) {
        {
            std::lock_guard lock(m_renderMutex);
            fluid_player_play(m_player);
        }
        setRendering(true);
        m_poll.start();
        setState(Playing);
        return;
    }
    // Stopped (by stop() or at the end): start the piece again from the beginning.
    ++m_generation;
    QString error;
    if (!startPiece(&error)) {
        reportError(error);
        return;
    }
    setState(Playing);
}

void FluidSynthPlayer::pause()
{
    if (m_state != Playing || !m_player)
        return;
    {
        std::lock_guard lock(m_renderMutex);
        fluid_player_stop(m_player); // keeps the position; play() continues from there
    }
    fluid_synth_all_notes_off(m_synth, -1);
    m_poll.stop();
    setRendering(false);
    setState(Paused);
}

void FluidSynthPlayer::stop()
{
    if (m_filePath.isEmpty())
        return;
    ++m_generation;
    releasePiece();
    fluid_synth_all_notes_off(m_synth, -1);
    if (m_state == Playing || m_state == Paused)
        setState(Stopped);
}

double FluidSynthPlayer::position() const
{
    if (!m_player)
        return 0.0;
    if (m_seekTick >= 0)
        return m_timing.tickToSeconds(m_seekTick);
    long tick = 0;
    {
        std::lock_guard lock(m_renderMutex);
        tick = fluid_player_get_current_tick(m_player);
    }
    return m_timing.tickToSeconds(std::clamp(tick, 0L, m_timing.endTick()));
}

void FluidSynthPlayer::setPosition(double seconds)
{
    if (!m_player)
        return;
    // FluidSynth takes seeks only once it has loaded the file; poll() hands it over.
    m_seekTick = std::clamp(m_timing.secondsToTick(seconds), 0L, m_timing.endTick());
    m_seekIssued = false;
}

double FluidSynthPlayer::duration() const
{
    return m_filePath.isEmpty() ? 0.0 : m_timing.duration();
}

MediaPlayer::PlayState FluidSynthPlayer::playState() const
{
    return m_state;
}

void FluidSynthPlayer::setRate(double rate)
{
    m_rate = std::clamp(rate, 0.25, 4.0);
    if (!m_player)
        return;
    std::lock_guard lock(m_renderMutex);
    fluid_player_set_tempo(m_player, FLUID_PLAYER_TEMPO_INTERNAL, m_rate);
}

int FluidSynthPlayer::volume() const
{
    return m_volume;
}

void FluidSynthPlayer::setVolume(int volume)
{
    m_volume = std::clamp(volume, 0, 100);
    applyGain();
}

void FluidSynthPlayer::setMute(bool mute)
{
    m_muted = mute;
    applyGain();
}

bool FluidSynthPlayer::ensureSynth(QString *error)
{
    if (!m_settings) {
        m_settings = new_fluid_settings();
        // The player must follow the rendered samples, which also drive it without a device.
        fluid_settings_setstr(m_settings, "player.timing-source", "sample");
        fluid_settings_getnum(m_settings, "synth.sample-rate", &m_sampleRate);
    }
    if (!m_synth) {
        m_synth = new_fluid_synth(m_settings);
        if (!m_synth) {
            *error = QStringLiteral("Cannot start the MIDI synthesizer");
            return false;
        }
        applyGain();
    }
    if (!m_soundFontLoaded) {
        const QString shown = QDir::toNativeSeparators(m_soundFontPath);
        if (!QFileInfo(m_soundFontPath).isFile()) {
            *error = QStringLiteral("Cannot load the sound font %1: the file does not exist").arg(shown);
            return false;
        }
        if (fluid_synth_sfload(m_synth, QFile::encodeName(m_soundFontPath).constData(), 1) == FLUID_FAILED) {
            *error = QStringLiteral("Cannot load the sound font %1").arg(shown);
            return false;
        }
        m_soundFontLoaded = true;
    }
    return true;
}

void FluidSynthPlayer::ensureOutput()
{
    if (m_outputTried)
        return;
    m_outputTried = true;
    // Only real sound systems; FluidSynth's own default list also holds drivers that write
    // files or start a JACK server.
    for (const char *name : { "pulseaudio", "alsa" }) {
        fluid_settings_setstr(m_settings, "audio.driver", name);
        m_driver = new_fluid_audio_driver2(m_settings, &FluidSynthPlayer::render, this);
        if (m_driver) {
            int periodSize = 64;
            int periods = 16;
            fluid_settings_getint(m_settings, "audio.period-size", &periodSize);
            fluid_settings_getint(m_settings, "audio.periods", &periods);
            m_deviceBufferSeconds = periodSize * periods / m_sampleRate;
            return;
        }
    }
    // No device: a thread of ours renders into a discarded buffer instead.
    m_renderThread = std::thread([this] { renderLoop(); });
}

void FluidSynthPlayer::setRendering(bool on)
{
    {
        std::lock_guard lock(m_threadMutex);
        m_renderWanted = on;
    }
    m_wake.notify_all();
}

void FluidSynthPlayer::renderLoop()
{
    // Like a sound card's thread, ahead of the program's own threads when the system
    // allows it (FluidSynth asks the same for its drivers); otherwise at normal priority.
    sched_param realtime {};
    realtime.sched_priority = kRealtimePriority;
    pthread_setschedparam(pthread_self(), SCHED_FIFO, &realtime);
    std::vector<float> left(kPeriodFrames);
    std::vector<float> right(kPeriodFrames);
    const auto period = std::chrono::nanoseconds(qint64(kPeriodFrames * 1e9 / m_sampleRate));
    const double buffered = kBufferedPeriods * kPeriodFrames / m_sampleRate;
    auto deadline = std::chrono::steady_clock::now();
    std::unique_lock lock(m_threadMutex);
    while (!m_quit) {
        if (!m_renderWanted) {
            m_wake.wait(lock, [this] { return m_quit || m_renderWanted; });
            deadline = std::chrono::steady_clock::now();
            m_lastRenderNs = 0;
            continue;
        }
        lock.unlock();
        const qint64 start = steadyNanoseconds();
        {
            std::lock_guard render(m_renderMutex);
            fluid_synth_write_float(m_synth, kPeriodFrames, left.data(), 0, 1, right.data(), 0, 1);
        }
        noteRenderCall(start, kPeriodFrames, buffered);
        deadline += period;
        if (deadline < std::chrono::steady_clock::now() - period * kBufferedPeriods)
            deadline = std::chrono::steady_clock::now(); // dropped out; start buffering anew
        lock.lock();
        m_wake.wait_until(lock, deadline, [this] { return m_quit || !m_renderWanted; });
    }
}

void FluidSynthPlayer::noteRenderCall(qint64 startNs, int frames, double bufferedSeconds)
{
    // The call before this one left `frames` plus what was buffered to play; coming
    // later than that, the output has run dry.
    const qint64 previous = m_lastRenderNs.exchange(startNs);
    if (previous > 0 && (startNs - previous) / 1e9 > bufferedSeconds + frames / m_sampleRate)
        ++m_underruns;
    m_renderNanoseconds += steadyNanoseconds() - startNs;
}

bool FluidSynthPlayer::startPiece(QString *error)
{
    releasePiece();
    {
        std::lock_guard lock(m_renderMutex);
        m_player = new_fluid_player(m_synth);
        if (m_player && fluid_player_add(m_player, QFile::encodeName(m_filePath).constData()) == FLUID_OK) {
            fluid_player_set_tempo(m_player, FLUID_PLAYER_TEMPO_INTERNAL, m_rate);
            fluid_player_play(m_player);
        } else if (m_player) {
            delete_fluid_player(m_player);
            m_player = nullptr;
        }
    }
    if (!m_player) {
        *error = QStringLiteral("Cannot play %1").arg(QDir::toNativeSeparators(m_filePath));
        return false;
    }
    ensureOutput();
    setRendering(true);
    m_poll.start();
    return true;
}

void FluidSynthPlayer::releasePiece()
{
    m_poll.stop();
    setRendering(false);
    m_seekTick = -1;
    m_seekIssued = false;
    if (!m_player)
        return;
    std::lock_guard lock(m_renderMutex);
    fluid_player_stop(m_player);
    delete_fluid_player(m_player);
    m_player = nullptr;
}

void FluidSynthPlayer::poll()
{
    if (!m_player || m_state != Playing)
        return;
    int status = FLUID_PLAYER_PLAYING;
    long tick = 0;
    long total = 0;
    {
        std::lock_guard lock(m_renderMutex);
        total = fluid_player_get_total_ticks(m_player);
        if (m_seekIssued) {
            m_seekTick = -1; // FluidSynth has rendered past the seek by now
            m_seekIssued = false;
        } else if (m_seekTick >= 0 && total > 0) {
            m_seekIssued = fluid_player_seek(m_player, int(std::min(m_seekTick, total))) == FLUID_OK;
        }
    }
    {
        std::lock_guard lock(m_renderMutex);
        status = fluid_player_get_status(m_player);
        tick = fluid_player_get_current_tick(m_player);
        total = fluid_player_get_total_ticks(m_player);
    }
    if (status == FLUID_PLAYER_DONE && total <= 0) {
        reportError(
            QStringLiteral("Cannot play %1: FluidSynth could not load it").arg(QDir::toNativeSeparators(m_filePath)));
        releasePiece();
        return;
    }
    if ((total > 0 && tick >= total && m_seekTick < 0) || status == FLUID_PLAYER_DONE)
        finishPiece();
}

void FluidSynthPlayer::finishPiece()
{
    // The file stays loaded so play() can start it again; the released notes ring out.
    ++m_generation;
    releasePiece();
    fluid_synth_all_notes_off(m_synth, -1);
    setState(Stopped);
}

void FluidSynthPlayer::setState(PlayState state)
{
    if (m_state == state)
        return;
    m_state = state;
    emit playStateChanged(state);
}

void FluidSynthPlayer::applyGain()
{
    if (!m_synth)
        return;
    // The volume scale is perceptual, like a volume slider; the gain is an amplitude.
    const float amplitude
        = QAudio::convertVolume(m_volume / 100.0f, QAudio::LogarithmicVolumeScale, QAudio::LinearVolumeScale);
    fluid_synth_set_gain(m_synth, m_muted ? 0.0f : kFullGain * amplitude);
}

void FluidSynthPlayer::reportError(const QString &message)
{
    // Delivered from the event loop, so a caller of setUrl() is never re-entered.
    const quint64 generation = m_generation;
    QTimer::singleShot(0, this, [this, generation, message] {
        if (generation != m_generation)
            return; // the file in question was closed meanwhile
        const PlayState before = m_state;
        const quint64 current = ++m_generation;
        releasePiece();
        m_state = Stopped;
        emit errorOccurred(message);
        if (current == m_generation && m_state == Stopped && (before == Playing || before == Paused))
            emit playStateChanged(Stopped);
    });
}

int FluidSynthPlayer::render(void *self, int len, int, float *[], int nout, float *out[])
{
    auto *player = static_cast<FluidSynthPlayer *>(self);
    const qint64 start = steadyNanoseconds();
    int result = FLUID_OK;
    {
        std::lock_guard lock(player->m_renderMutex);
        // Effects are mixed into the dry output; the driver hands over zeroed buffers.
        result = fluid_synth_process(player->m_synth, len, nout, out, nout, out);
    }
    player->noteRenderCall(start, len, player->m_deviceBufferSeconds);
    return result;
}
