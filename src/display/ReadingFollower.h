#pragma once

#include "display/HighlightStyle.h"
#include "display/LabelModel.h"
#include "platform/Clock.h"

#include <QObject>

#include <functional>
#include <memory>

class Scrolling;
struct LayoutState;
struct Passage;

// Follows a recording on the display: while the reader follows it, an 80 ms tick reads
// the position and lights the verse being read (one verse per tick, so the highlight
// never skips one), and the text scrolls with the position when the block is taller
// than the text area (verse by verse, or continuously on its own timer). Owns the
// hand highlight as well: the verse an operator pressed stays lit across a relayout.
// Reads the passage and the layout; paints only through LabelModel::Restyle.
class ReadingFollower : public QObject {
    Q_OBJECT

public:
    struct Context {
        const Passage &passage;
        LabelModel &labels;
        const LayoutState &layout;
        Scrolling &scrolling;
        Clock &clock = Clock::system();
    };

    // What the follower reads from the player's owner.
    struct Source {
        std::function<double()> position = [] { return 0.0; }; // seconds into the recording
        std::function<int()> playGroup = [] { return 0; };
        std::function<bool()> playing = [] { return false; };
        std::function<bool()> waiting = [] { return false; }; // a delayed start is armed
    };

    struct Hooks {
        std::function<HighlightStyle()> highlightStyle;
        std::function<bool()> automaticSize; // verse size "自动": no reading scroll
    };

    explicit ReadingFollower(Context context, QObject *parent = nullptr);
    ~ReadingFollower() override;

    void setSource(Source source);
    void setHooks(Hooks hooks);
    // Options of the settings record.
    void setOptions(bool manualLrc, bool scrollByLrc, int playtime);

    // The reader's reports.
    void setFollowing(bool on); // the recording is followed (on) or no longer (off)
    void recordingStartedAfterDelay(); // the continuous scroll starts if the layout wants it
    void resetTracking(bool putOutLast); // a recording started or stopped
    void drop(); // the recording failed: the highlight goes out
    void clearHighlight();

    // The passage was rebuilt: a hand highlight is dropped, the verse being read stays.
    void passageRebuilt();
    // A layout ran: the hand highlight comes back where it was (THLrc).
    void layoutDone(bool restoreHandHighlight);
    // The layout decided whether the continuous reading scroll runs.
    void setContinuousScroll(bool on);
    // Paints the verse being read again (after a layout or a style change).
    void PaintLrcVerse();
    // A press on verse line `line` with the hand highlight allowed and tracking idle.
    void handPress(int line);
    // The scroll keys moved the hand highlight to verse-number label n.
    void setHandHighlight(int n) { m_lrcLast = n; }
    // A verse is lit by playback and waits for the next one (a commit keeps it).
    bool highlightPending() const;

    bool following() const { return m_following; }
    bool continuousScrollRunning() const { return Tsplay->isActive(); }
    int scrollPeriod() const { return Tsplay->interval(); }
    int lrcNext() const { return m_lrcNext; }
    int lrcLast() const { return m_lrcLast; }
    bool keepManualLrc() const { return m_keepManualLrc; }
    bool manualLrc() const { return m_manualLrc; }
    bool scrollByLrc() const { return m_scrollByLrc; }

    // Seams for tests and benchmarks: the tracking waits for verse next; one tick of
    // the highlight and of the continuous scroll.
    void setTrackingVerse(int next) { m_lrcNext = next; }
    void trackTick() { track(); }
    void scrollStep() { scrollTick(); }

private:
    void track();
    void scrollTick();
    void handHighlightTick();
    // Verse `verse` of `group` in the highlight (lit) or plain again.
    void paintVerse(LabelModel::Restyle &restyle, int group, int verse, bool lit);
    HighlightStyle style() const;
    bool automatic() const;

    Context m_context;
    Source m_source;
    Hooks m_hooks;
    bool m_following = false;
    int m_lrcNext = 0;
    int m_lrcLast = 0;
    bool m_keepManualLrc = true;
    bool m_manualLrc = false;
    bool m_scrollByLrc = true;

    std::unique_ptr<Timer> Tlrc; // the highlight tick
    std::unique_ptr<Timer> Tsplay;
    std::unique_ptr<Timer> THLrc;
};
