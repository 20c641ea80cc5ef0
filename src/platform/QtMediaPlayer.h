#pragma once

#include "platform/MediaPlayer.h"

#include <QMediaPlayer>

class QAudioOutput;

// The verse player: chapter recordings (MP3) through Qt Multimedia.
//
// The backend only learns a file's length a moment after it starts, and seeks before
// that are lost; a position written right after setUrl() is therefore held back and
// applied once the length is known, with the output muted meanwhile so the start of
// the chapter is not heard. Events from the backend (end of media, errors) are handed
// on from the event loop, never from inside the backend's own signal, so handlers may
// close or reopen the player freely.
//
// Without a sound device GStreamer falls back to a silent sink that now and then, under
// load, reports the end of the media right after the start. An end that comes well
// before the media's length is therefore taken as a false alarm and the file is opened
// again at the position reached, a few times at most (when paused: on resume).
class QtMediaPlayer : public MediaPlayer {
    Q_OBJECT

public:
    explicit QtMediaPlayer(QObject *parent = nullptr);
    ~QtMediaPlayer() override;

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

private:
    void setState(PlayState state);
    void load();
    void forgetMedia();
    void applyWhenReady();
    void applyOutput();
    void onMediaStatus(QMediaPlayer::MediaStatus status);
    void onEndOfMedia();
    void reportError(const QString &message);

    QMediaPlayer *m_player = nullptr;
    QAudioOutput *m_output = nullptr;
    QString m_filePath;
    PlayState m_state = Undefined;
    quint64 m_generation = 0; // bumped whenever pending backend events become stale
    quint64 m_errorGeneration = ~quint64(0);
    qint64 m_pendingSeekMs = -1; // start position held back until the length is known
    // A seek handed to the player that it has not reached yet: until then the position
    // reads as the target (the pipeline may still report 0 for a moment).
    mutable qint64 m_seekInFlightMs = -1;
    bool m_ready = false; // the backend knows the length and accepts seeks
    int m_restarts = 0; // reopenings after an end that came too early
    bool m_reopenOnPlay = false; // such an end came while paused
    double m_rate = 1.0;
    int m_volume = 50;
    bool m_muted = false;
};
