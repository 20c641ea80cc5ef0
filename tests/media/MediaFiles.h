#pragma once

#include <QString>
#include <QTemporaryDir>

#include <functional>

// Real media made for the player tests: Chinese speech from espeak-ng encoded as MP3
// with lame, and a short MIDI piece written here. Made once per test run.
class MediaFiles {
public:
    static const MediaFiles &instance();

    QString error; // empty when every file was made
    QString speechMp3;
    double speechSeconds = 0.0;
    QString musicMidi; // four notes with a tempo change
    double musicSeconds = 0.0;
    QString truncatedMidi; // the piece cut off in the middle of its last event
    QString garbage; // bytes that are no media at all
    QString missing; // a path where nothing exists

private:
    MediaFiles();
    bool makeSpeech();
    void makeMusic();
    QString path(const QString &name) const;

    QTemporaryDir m_dir;
};

// Runs the event loop until the condition holds; false when it did not within the time.
bool waitUntil(const std::function<bool()> &condition, int timeoutMs = 10000);
