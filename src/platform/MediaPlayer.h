#pragma once

#include <QObject>
#include <QString>

// The operations the program needs from a media player. Two instances run side by
// side: the verse player (chapter recordings) and the background-music player (MIDI).
//
// Contract every implementation keeps:
// - setUrl() opens the file and starts playing at once; no play() call follows.
// - close() ends playback and releases the file; when the player was playing or paused,
//   playStateChanged(Stopped) is emitted *before* close() returns (handlers rely on it).
// - position() grows in real time while playing, also without a sound card.
// - when the media ends by itself the state becomes Stopped and playStateChanged fires.
// - errors are reported through errorOccurred(); the player is then Stopped.
class MediaPlayer : public QObject {
    Q_OBJECT

public:
    enum PlayState {
        Undefined = 0,
        Stopped = 1,
        Paused = 2,
        Playing = 3,
    };
    Q_ENUM(PlayState)

    using QObject::QObject;
    ~MediaPlayer() override = default;

    virtual void setUrl(const QString &filePath) = 0;
    virtual void close() = 0;
    virtual void play() = 0;
    virtual void pause() = 0;
    virtual void stop() = 0;

    virtual double position() const = 0; // seconds
    virtual void setPosition(double seconds) = 0;
    virtual double duration() const = 0; // seconds, 0 while unknown
    virtual PlayState playState() const = 0;

    virtual void setRate(double rate) = 0; // 0.6 .. 1.8
    virtual int volume() const = 0; // 0..100
    virtual void setVolume(int volume) = 0;
    virtual void setMute(bool mute) = 0;
    virtual bool isMuted() const = 0;

signals:
    void playStateChanged(MediaPlayer::PlayState state);
    void errorOccurred(const QString &message);
};
