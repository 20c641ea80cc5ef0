#pragma once

#include "platform/MediaPlayer.h"
#include "platform/MidiTiming.h"

#include <QTimer>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#include <fluidsynth/types.h>

// The background-music player: MIDI files rendered by FluidSynth.
//
// The synthesizer renders off the thread that owns the player: on FluidSynth's own
// audio thread or, when no audio device can be opened (a machine without a sound card),
// on a thread of this object that renders period by period in real time into a buffer
// that is thrown away, so the music still advances as it would on a device. All signals
// come from a timer on the thread that owns the player; the rendering threads never
// touch a Qt object. The end of a piece is taken from the player's
// tick count reaching the file's last tick: FluidSynth itself only reports "done"
// after the last notes have died away, seconds later.
class FluidSynthPlayer : public MediaPlayer {
    Q_OBJECT

public:
    static constexpr const char *kDefaultSoundFont = "/usr/share/sounds/sf2/TimGM6mb.sf2";

    explicit FluidSynthPlayer(QObject *parent = nullptr);
    explicit FluidSynthPlayer(const QString &soundFontPath, QObject *parent = nullptr);
    ~FluidSynthPlayer() override;

    void setUrl(const QString &filePath) override;
    void close() override;
    void play() override;
    void pause() override;
    void stop() override;

    double position() const override;
    void setPosition(double seconds) override;
    double duration() const override;
    PlayState playState() const override;

    void setRate(double rate) override;
    int volume() const override;
    void setVolume(int volume) override;
    void setMute(bool mute) override;
    bool isMuted() const override { return m_muted; }

    // How often the output ran dry: a rendering call came later than the audio still
    // buffered could cover. Counted since the player was made.
    int underruns() const { return m_underruns.load(); }
    // Seconds spent rendering, summed over every rendering call.
    double renderSeconds() const { return m_renderNanoseconds.load() / 1e9; }

private:
    bool ensureSynth(QString *error);
    void ensureOutput();
    bool startPiece(QString *error);
    void releasePiece();
    void poll();
    void setRendering(bool on);
    void renderLoop();
    void noteRenderCall(qint64 startNs, int frames, double bufferedSeconds);
    void finishPiece();
    void setState(PlayState state);
    void applyGain();
    void reportError(const QString &message);
    static int render(void *self, int len, int nfx, float *fx[], int nout, float *out[]);

    QString m_soundFontPath;
    fluid_settings_t *m_settings = nullptr;
    fluid_synth_t *m_synth = nullptr;
    fluid_audio_driver_t *m_driver = nullptr;
    fluid_player_t *m_player = nullptr;
    bool m_soundFontLoaded = false;
    bool m_outputTried = false;
    // Held while the audio thread renders, and while a MIDI player is created, driven
    // or deleted (FluidSynth forbids that during rendering).
    mutable std::mutex m_renderMutex;

    QTimer m_poll;
    double m_sampleRate = 44100.0;
    double m_deviceBufferSeconds = 0.0;

    // The rendering thread used without an audio device.
    std::thread m_renderThread;
    std::mutex m_threadMutex;
    std::condition_variable m_wake;
    bool m_renderWanted = false; // guarded by m_threadMutex
    bool m_quit = false; // guarded by m_threadMutex

    std::atomic<int> m_underruns { 0 };
    std::atomic<qint64> m_renderNanoseconds { 0 };
    std::atomic<qint64> m_lastRenderNs { 0 }; // when the previous rendering call began

    QString m_filePath;
    MidiTiming m_timing;
    long m_seekTick = -1; // a position not yet handed to FluidSynth
    bool m_seekIssued = false; // handed over; FluidSynth applies it on its next block
    PlayState m_state = Undefined;
    quint64 m_generation = 0; // bumped whenever pending reports become stale
    double m_rate = 1.0;
    int m_volume = 50;
    bool m_muted = false;
};
