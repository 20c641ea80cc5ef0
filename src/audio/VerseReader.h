#pragma once

#include "platform/Clock.h"
#include "platform/MediaPlayer.h"

#include <array>
#include <functional>
#include <memory>

struct Passage;

// Reads a verse group's passage aloud from its chapter recording. Owns the transport
// (play, pause, stop, speed, volume, mute), the delayed automatic start and the end of
// the passage; publishes position() and playGroup(), and reports when a recording is
// followed, starts and stops, so the display's reading follower can light the verse
// being read. Reads the passage; what comes after a chapter's recording ends is decided
// by whoever listens to recordingEnded().
class VerseReader : public QObject {
    Q_OBJECT

public:
    using PlayerFactory = std::function<std::unique_ptr<MediaPlayer>()>;

    struct Context {
        const Passage &passage;
        QString audioFolder; // ends with a separator
        bool silentEdition = true;
        Clock &clock = Clock::system();
        // readingOff: continuous reading does not run (its owner answers).
        std::function<bool()> readingOff = [] { return true; };
    };

    // What ShowPassage hands over about the current group c.
    struct Commit {
        int group = 0;
        bool shown = false; // the group takes part in the passage
        bool endVerseChosen = false; // its last-verse selector is above the first item
        bool autoPlay = false;
    };

    VerseReader(Context context, PlayerFactory playerFactory, QObject *parent = nullptr);
    ~VerseReader() override;

    // PTsw: the display is laid out again once a recording is opened by hand.
    void setRelayout(std::function<void()> relayout);

    // ShowPassage's hand-over: close, extend or arm the delayed start.
    void autoStart(const Commit &commit);
    // ShowPassage rebuilt the display: a recording that no longer belongs to the playing
    // group's passage stops.
    void passageRebuilt();
    void playCommand(int currentGroup); // cmdplay
    void pauseCommand(); // cmdpause
    void stopCommand(); // Cmdstop (arms TStop)
    void togglePause(); // Insert / F12
    void playTitle(int slot); // double-click on a title
    void setSpeed(int index);
    void setVolume(int volume);
    // Moves the recording `seconds` on, unless that passes its end (the timing keys).
    void seekBy(double seconds);
    void setMute(bool mute);
    void closePlayer();
    void stopPlayback();

    bool t1Running() const { return T1->isActive(); }
    bool t2Running() const { return T2->isActive(); }
    bool audioAvailable() const { return !m_silent && !m_failed; }
    MediaPlayer::PlayState playState() const;
    double position() const;
    // Length of the open recording in seconds; 0 while none is open or it is not known.
    double recordingLength() const;
    MediaPlayer *player() const { return m_player.get(); }

    int playGroup() const { return m_playGroup; }
    double playEndTime() const { return m_playEndTime; }
    bool stoppedByUser() const { return m_stoppedByUser; }
    bool reachedPassageEnd() const { return m_reachedPassageEnd; }
    bool readingOff() const { return m_context.readingOff(); }
    int speedIndex() const { return m_speedIndex; }
    int volume() const { return m_volume; }
    bool muted() const { return m_mute; }

    // Seam for tests and benchmarks: a recording that ends later than its passage.
    void setPlayEndTime(double seconds) { m_playEndTime = seconds; }

    static constexpr std::array<double, 9> speedRates = { 0.6, 0.7, 0.8, 0.9, 1.0, 1.12, 1.3, 1.5, 1.8 };

signals:
    // The pause button in front (a passage plays) or the play button.
    void pauseInFront(bool pauseFront);
    void stopEnabled(bool enabled);
    // No player could be started: reading is off for the rest of the run.
    void playerFailed();
    // The recording `file` could not be played; only that recording is refused.
    void recordingFailed(const QString &file, const QString &reason);
    // During continuous reading the recording of group g played to its end.
    void recordingEnded(int group);
    // The stop command fires: continuous reading ends before playback stops.
    void stopping();
    // For the reading follower: a recording is followed (on) or no longer; it started
    // after the delay; tracking starts again (the last verse put out or left lit); a
    // failure drops the highlight; a play command puts the highlight out.
    void followingChanged(bool on);
    void startedAfterDelay();
    void trackingReset(bool putOutLast);
    void trackingDropped();
    void highlightOut();
    void speedChanged(int index);
    void volumeChanged(int volume);
    void muteChanged(bool muted);

private:
    // The player, created on first use; null when it cannot be created.
    MediaPlayer *ensurePlayer();
    void openRecording(int group, double position);
    void delayedStart();
    void stopTick();
    // T1 runs while a recording is followed; the follower hears of every change.
    void setFollowing(bool on);
    void checkPassageEnd();
    void playStateChanged(MediaPlayer::PlayState state);
    // The player cannot be created at all.
    void playerUnavailable();
    // The recording being played failed.
    void recordingError(const QString &reason);
    // Stops following the recording: timers off, highlight out.
    void dropTracking();
    // The playing group now shows a passage its recording does not belong to.
    bool recordingNoLongerShown() const;

    Context m_context;
    PlayerFactory m_playerFactory;
    std::function<void()> m_relayout;
    std::unique_ptr<MediaPlayer> m_player;
    bool m_silent;
    bool m_failed = false;
    int m_volume = 50;
    bool m_mute = false;

    int m_playGroup = 0;
    double m_playEndTime = 0;
    bool m_stoppedByUser = false;
    bool m_reachedPassageEnd = false;
    int m_speedIndex = 4;
    // The recording the delayed start was armed for: it plays only if the group still
    // shows that passage when the start comes.
    QString m_armedSound;
    double m_armedStart = 0;
    // The recording the player holds (file name as the passage gives it).
    QString m_openSound;
    // Set while the reader closes the player itself: the Stopped report that follows is
    // not the end of the recording.
    bool m_closing = false;

    std::unique_ptr<Timer> T1;
    std::unique_ptr<Timer> T2;
    std::unique_ptr<Timer> TStop;
};
