#pragma once

#include "display/LabelModel.h"
#include "display/LayoutState.h"
#include "display/VerseHighlight.h"
#include "platform/Clock.h"
#include "platform/MediaPlayer.h"

#include <array>
#include <functional>
#include <memory>

class Scrolling;
struct Passage;

// Reads a verse group's passage aloud from its chapter recording and follows it: the
// verse being read is painted in the reading highlight and, when the block is taller
// than the text area, the text scrolls with the audio position. Owns the transport
// (play, pause, stop, speed, volume, mute), the delayed automatic start and the hand
// highlight. Reads the passage and the layout; what comes after a chapter's recording
// ends is decided by whoever listens to recordingEnded().
class VerseReader : public QObject {
    Q_OBJECT

public:
    using PlayerFactory = std::function<std::unique_ptr<MediaPlayer>()>;

    struct Context {
        const Passage &passage;
        LabelModel &labels;
        LayoutState &layout;
        Scrolling &scrolling;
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

    // The display's owner answers these.
    struct Hooks {
        std::function<void()> relayout; // PTsw
        std::function<HighlightStyle()> highlightStyle;
        std::function<bool()> automaticSize; // verse size "自动": no reading scroll
    };

    VerseReader(Context context, PlayerFactory playerFactory, QObject *parent = nullptr);
    ~VerseReader() override;

    void setHooks(Hooks hooks);

    // ShowPassage's hand-over: close, extend or arm the delayed start.
    void autoStart(const Commit &commit);
    // ShowPassage rebuilt the display: a hand highlight is dropped, the verse that
    // playback is reading stays lit.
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
    // A press on verse line `line` with the hand highlight allowed and tracking idle.
    void handPress(int line);
    // The scroll keys moved the hand highlight to verse-number label n.
    void setHandHighlight(int n) { m_lrcLast = n; }
    // A layout ran: the hand highlight comes back where it was (THLrc).
    void layoutDone(bool restoreHandHighlight);
    // The layout decided whether the continuous reading scroll runs.
    void setContinuousScroll(bool on);
    // Options of the settings record.
    void setOptions(bool manualLrc, bool scrollByLrc, int playtime);
    // Clears the reading highlight unless a verse is waiting to be lit (a commit).
    bool highlightPending() const;
    void clearHighlight();
    void closePlayer();
    void stopPlayback();
    // Paints the verse being read again (after a layout or a style change).
    void PaintLrcVerse();

    bool t1Running() const { return T1->isActive(); }
    bool t2Running() const { return T2->isActive(); }
    bool continuousScrollRunning() const { return Tsplay->isActive(); }
    int scrollPeriod() const { return Tsplay->interval(); }
    bool audioAvailable() const { return !m_silent && !m_failed; }
    MediaPlayer::PlayState playState() const;
    double position() const;
    MediaPlayer *player() const { return m_player.get(); }

    int playGroup() const { return m_playGroup; }
    double playEndTime() const { return m_playEndTime; }
    int lrcNext() const { return m_lrcNext; }
    int lrcLast() const { return m_lrcLast; }
    bool stoppedByUser() const { return m_stoppedByUser; }
    bool reachedPassageEnd() const { return m_reachedPassageEnd; }
    bool readingOff() const { return m_context.readingOff(); }
    bool keepManualLrc() const { return m_keepManualLrc; }
    bool manualLrc() const { return m_manualLrc; }
    bool scrollByLrc() const { return m_scrollByLrc; }
    int speedIndex() const { return m_speedIndex; }
    int volume() const { return m_volume; }
    bool muted() const { return m_mute; }

    // Seams for tests and benchmarks: a recording that ends later than its passage; the
    // verse tracking waits for next; one tick of T1 and of Tsplay.
    void setPlayEndTime(double seconds) { m_playEndTime = seconds; }
    void setTrackingVerse(int next) { m_lrcNext = next; }
    void trackTick() { track(); }
    void scrollStep() { scrollTick(); }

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
    void speedChanged(int index);
    void volumeChanged(int volume);
    void muteChanged(bool muted);

private:
    // The player, created on first use; null when it cannot be created.
    MediaPlayer *ensurePlayer();
    void openRecording(int group, double position);
    void delayedStart();
    void track();
    void scrollTick();
    void stopTick();
    void handHighlightTick();
    void playStateChanged(MediaPlayer::PlayState state);
    // The player cannot be created at all.
    void playerUnavailable();
    // The recording being played failed.
    void recordingError(const QString &reason);
    // Stops following the recording: timers off, highlight out.
    void dropTracking();
    // The playing group now shows a passage its recording does not belong to.
    bool recordingNoLongerShown() const;
    void resetTracking(bool unpaintLast);
    // Verse `verse` of `group` in the highlight (lit) or plain again.
    void paintVerse(LabelModel::Restyle &restyle, int group, int verse, bool lit);
    HighlightStyle style() const;

    Context m_context;
    PlayerFactory m_playerFactory;
    Hooks m_hooks;
    std::unique_ptr<MediaPlayer> m_player;
    bool m_silent;
    bool m_failed = false;
    int m_volume = 50;
    bool m_mute = false;

    int m_playGroup = 0;
    double m_playEndTime = 0;
    int m_lrcNext = 0;
    int m_lrcLast = 0;
    bool m_stoppedByUser = false;
    bool m_reachedPassageEnd = false;
    bool m_keepManualLrc = true;
    bool m_manualLrc = false;
    bool m_scrollByLrc = true;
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
    std::unique_ptr<Timer> Tsplay;
    std::unique_ptr<Timer> THLrc;
    std::unique_ptr<Timer> TStop;
};
