#pragma once

#include "platform/MediaPlayer.h"

#include <QElapsedTimer>
#include <QPointer>

#include <functional>
#include <memory>

class QThread;
class QTimer;

// Runs another player on a thread of its own and answers for it on the caller's thread.
//
// The media backend now and then blocks inside a call (a seek or a change of source
// waiting on its streaming threads). On the window's thread that would freeze the whole
// program in the middle of a service; here only the player's own thread waits. Every
// call returns at once: commands are queued to the player's thread, and the state, the
// position and the length are answered from what that thread last reported, the
// position carried forward with the clock while playing.
//
// A player that leaves a command unanswered for `hangTimeoutMs` is given up and the
// stuck thread left to itself. A file that was playing opens again on a fresh player and
// thread, where it was meant to be; when that one hangs as well, the file is reported as
// not playable ("stopped responding") and the state becomes Stopped. The next file opens
// on a fresh player.
//
// Reports from the player are matched to the command they followed: one that was
// overtaken by a later open, close, stop, pause, play or seek is dropped, so a late end
// of the previous file never stops the next one.
class ThreadedMediaPlayer : public MediaPlayer {
    Q_OBJECT

public:
    // Called on the player's thread to create the player there.
    using Factory = std::function<MediaPlayer *()>;

    explicit ThreadedMediaPlayer(Factory make, QObject *parent = nullptr, int hangTimeoutMs = 4000);
    ~ThreadedMediaPlayer() override;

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

    struct Host; // the side on the player's thread
    struct Report {
        quint64 epoch = 0;
        enum Kind { Sample, State, Error } kind = Sample;
        PlayState state = Stopped;
        double position = 0.0;
        double duration = 0.0;
        QString message;
    };

private:
    void send(std::function<void(MediaPlayer &)> command, bool newEpoch);
    void open(const QString &filePath, double at);
    void ensureHost();
    void abandonHost();
    void receive(const Report &report);
    void checkAnswered();
    void setState(PlayState state);
    void rebase(double position, bool advancing);

    Factory m_make;
    int m_hangTimeoutMs;
    std::shared_ptr<Host> m_host;
    QThread *m_thread = nullptr;
    QTimer *m_watchdog = nullptr;

    quint64 m_epoch = 0;
    quint64 m_sent = 0; // commands handed to the host
    quint64 m_answeredSeen = 0; // the host's count when last looked at
    QElapsedTimer m_sinceAnswer;

    QString m_filePath;
    PlayState m_state = Undefined;
    double m_duration = 0.0;
    double m_basePosition = 0.0;
    double m_lastSample = -1.0;
    bool m_reopened = false; // the current file was opened again after a hang
    bool m_advancing = false; // the player's clock was seen moving since the last rebase
    QElapsedTimer m_sinceBase;
    double m_rate = 1.0;
    int m_volume = 50;
    bool m_muted = false;
};
