#pragma once

#include "display/LayoutState.h"
#include "display/VerseHighlight.h"
#include "platform/MediaPlayer.h"

#include <QTimer>

#include <array>
#include <functional>
#include <memory>

class LabelModel;
class Scrolling;
class VerseGroups;
struct Passage;

// Reads the current verse group's passage aloud from its chapter recording and follows
// it: the verse being read is painted in the reading highlight and, when the block is
// taller than the text area, the text scrolls with the audio position. Owns the
// transport (play, pause, stop, speed, volume, mute), the delayed automatic start and
// the hand highlight.
class VerseReader : public QObject
{
    Q_OBJECT

public:
    using PlayerFactory = std::function<std::unique_ptr<MediaPlayer>()>;

    struct Context
    {
        const Passage &passage;
        VerseGroups &groups;
        LabelModel &labels;
        LayoutState &layout;
        Scrolling &scrolling;
        QString audioFolder;           // ends with a separator
        bool silentEdition = true;
    };

    VerseReader(Context context, PlayerFactory playerFactory, QObject *parent = nullptr);
    ~VerseReader() override;

    // Lays the passage out again (PTsw); set by the display's owner.
    std::function<void()> relayout;
    // The reading highlight's colours and style (from the style settings).
    std::function<HighlightStyle()> highlightStyle;
    // Whether the verse size is automatic (no reading scroll then).
    std::function<bool()> automaticSize;

    // ShowPassage's hand-over for the current group c: close, extend or arm the start.
    void autoStart(int c, bool autoPlayChecked);
    void playCommand();          // cmdplay
    void pauseCommand();         // cmdpause
    void stopCommand();          // Cmdstop (arms TStop)
    void togglePause();          // Insert / F12
    void playTitle(int slot);    // double-click on a title
    void setSpeed(int index);
    void setVolume(int volume);
    void setMute(bool mute);
    // A press on verse line `line` with the hand highlight allowed and tracking idle.
    void handPress(int line);
    // After a layout: the hand highlight comes back where it was (THLrc).
    void restoreHandHighlightLater() { THLrc.start(); }
    // The layout decided whether the continuous reading scroll runs.
    void setContinuousScroll(bool on);
    // Clears the reading highlight unless a verse is waiting to be lit (a commit).
    bool highlightPending() const;
    void clearHighlight();
    void closePlayer();
    void stopPlayback();
    // One tick of the highlight tracking (T1) and of the continuous scroll (Tsplay).
    void trackTick() { track(); }
    void scrollStep() { scrollTick(); }
    // Paints the verse being read again (after a layout or a style change).
    void PaintLrcVerse();         // T1, T2, Tsplay stop, reading scroll off, player closed
    void setScrollPeriod(int playtime);   // Tsplay = playtime² + 3 ms

    bool t1Running() const { return T1.isActive(); }
    bool t2Running() const { return T2.isActive(); }
    bool continuousScrollRunning() const { return Tsplay.isActive(); }
    bool audioAvailable() const { return !m_silent && !m_failed; }
    MediaPlayer::PlayState playState() const;
    double position() const;
    MediaPlayer *player() const { return m_player.get(); }

    static constexpr std::array<double, 9> speedRates = {0.6, 0.7, 0.8, 0.9, 1.0, 1.12, 1.3, 1.5, 1.8};

    int playGroup = 0;
    double playEndTime = 0;
    int lrcNext = 0;
    int lrcLast = 0;
    bool stoppedByUser = false;
    bool reachedPassageEnd = false;
    bool readingOff = true;
    bool keepManualLrc = true;
    bool manualLrc = false;
    bool scrollByLrc = true;
    int speedIndex = 4;

signals:
    // The pause button in front (a passage plays) or the play button.
    void pauseInFront(bool pauseFront);
    void stopEnabled(bool enabled);
    // The player failed: reading is off for the rest of the run.
    void playerFailed();

private:
    // The player, created on first use; null when it cannot be created.
    MediaPlayer *ensurePlayer();
    void openRecording(int group, double position);
    void delayedStart();
    void track();
    void scrollTick();
    void stopTick();
    void playStateChanged(MediaPlayer::PlayState state);
    void playerError();
    void unpaintVerse(int group, int verse);
    void paintVerse(int group, int verse);

    Context m_context;
    PlayerFactory m_playerFactory;
    std::unique_ptr<MediaPlayer> m_player;
    bool m_silent;
    bool m_failed = false;
    int m_volume = 50;
    bool m_mute = false;
    QTimer T1;
    QTimer T2;
    QTimer Tsplay;
    QTimer THLrc;
    QTimer TStop;
};
