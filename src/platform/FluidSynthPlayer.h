#pragma once

#include "platform/MediaPlayer.h"
#include "platform/MidiTiming.h"

#include <QElapsedTimer>
#include <QTimer>

#include <mutex>
#include <vector>

#include <fluidsynth/types.h>

// The background-music player: MIDI files rendered by FluidSynth.
//
// The synthesizer renders either on FluidSynth's own audio thread or, when no audio
// device can be opened (a machine without a sound card), on a timer of this object
// into a buffer that is thrown away, so the music still advances in real time. All
// signals come from that timer on the thread that owns the player; FluidSynth's audio
// thread never touches a Qt object. The end of a piece is taken from the player's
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

private:
    bool ensureSynth(QString *error);
    void ensureOutput();
    bool startPiece(QString *error);
    void releasePiece();
    void poll();
    void renderElapsed();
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
    QElapsedTimer m_renderClock; // used only without an audio device
    qint64 m_framesRendered = 0;
    double m_sampleRate = 44100.0;
    std::vector<float> m_scratchLeft;
    std::vector<float> m_scratchRight;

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
