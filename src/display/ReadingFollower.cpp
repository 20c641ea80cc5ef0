/*
 * Three timers drive the display: Tlrc lights the verse whose start the recording has passed,
 * Tsplay scrolls at its own period, and the one-shot THLrc puts a hand highlight back after a
 * layout. m_lrcNext is the index of the verse waited for, so 0 means playback has lit none yet.
 * m_lrcLast serves two modes: a verse index from 0 during tracking, but a number label from 1,
 * with 0 for none, when lit by hand. PaintLrcVerse uses m_following to tell them apart.
 */
#include "display/ReadingFollower.h"

#include "display/LayoutState.h"
#include "display/Passage.h"
#include "display/Scrolling.h"
#include "display/VerseHighlight.h"

// The context holds references, so the passage, labels, layout, scrolling and clock must outlive
// this object. m_context is declared before the timers because its clock creates them.
ReadingFollower::ReadingFollower(Context context, QObject *parent)
    : QObject(parent)
    , m_context(context)
    , Tlrc(m_context.clock.createTimer())
    , Tsplay(m_context.clock.createTimer())
    , THLrc(m_context.clock.createTimer())
{
    Tlrc->setInterval(80);
    Tsplay->setInterval(103);
    THLrc->setInterval(1);
    THLrc->setSingleShot(true);
    connect(Tlrc.get(), &Timer::timeout, this, &ReadingFollower::track);
    connect(Tsplay.get(), &Timer::timeout, this, &ReadingFollower::scrollTick);
    connect(THLrc.get(), &Timer::timeout, this, &ReadingFollower::handHighlightTick);
}

ReadingFollower::~ReadingFollower() = default;

// These functions are called without a check, so each must be callable; the hooks, in contrast,
// may be left empty.
void ReadingFollower::setSource(Source source)
{
    m_source = std::move(source);
}

void ReadingFollower::setHooks(Hooks hooks)
{
    m_hooks = std::move(hooks);
}

HighlightStyle ReadingFollower::style() const
{
    return m_hooks.highlightStyle ? m_hooks.highlightStyle() : HighlightStyle {};
}

bool ReadingFollower::automatic() const
{
    return m_hooks.automaticSize && m_hooks.automaticSize();
}

void ReadingFollower::setOptions(bool manualLrc, bool scrollByLrc, int playtime)
{
    m_manualLrc = manualLrc;
    m_scrollByLrc = scrollByLrc;
    // The period grows with the square of the bounded playtime: 10 gives 103 ms, the starting
    // value; 1 is raised to 2 and gives 7 ms; 50 is cut to 40 and gives 1603 ms.
    const int v = qBound(2, playtime, 40);
    Tsplay->setInterval(v * v + 3);
}

// Turning on starts only the highlight tick, as the continuous scroll has its own starters, but
// turning off stops both.
void ReadingFollower::setFollowing(bool on)
{
    m_following = on;
    if (on) {
        Tlrc->start();
    } else {
        Tlrc->stop();
        Tsplay->stop();
    }
}

void ReadingFollower::recordingStartedAfterDelay()
{
    if (!m_scrollByLrc && m_context.layout.readScrollNeeded)
        Tsplay->start();
}

void ReadingFollower::resetTracking(bool putOutLast)
{
    // The old verse is painted first because the reset below loses its index.
    if (putOutLast) {
        LabelModel::Restyle restyle(m_context.labels);
        paintVerse(restyle, m_source.playGroup(), m_lrcLast, false);
    }
    m_lrcNext = 0;
    m_lrcLast = 0;
}

void ReadingFollower::drop()
{
    setFollowing(false);
    clearHighlight();
    m_lrcNext = 0;
    m_lrcLast = 0;
}

void ReadingFollower::clearHighlight()
{
    LabelModel::Restyle(m_context.labels).clearAll(style().normalColor);
}

void ReadingFollower::passageRebuilt()
{
    // Stays false until layoutDone sets it again.
    m_keepManualLrc = false;
    // Tracking keeps its verse: the new layout lights it again (PaintLrcVerse), and the
    // next tick carries on from there.
    if (!(m_following && m_lrcNext > 0))
        m_lrcLast = 0;
}

void ReadingFollower::layoutDone(bool restoreHandHighlight)
{
    m_keepManualLrc = true;
    if (restoreHandHighlight)
        THLrc->start();
}

void ReadingFollower::setContinuousScroll(bool on)
{
    if (on)
        Tsplay->start();
    else
        Tsplay->stop();
}

bool ReadingFollower::highlightPending() const
{
    // Asks whether the recording plays, not whether it is followed.
    return m_source.playing() && m_lrcNext > 0;
}

void ReadingFollower::paintVerse(LabelModel::Restyle &restyle, int group, int verse, bool lit)
{
    const LayoutState &layout = m_context.layout;
    // A group or verse the layout does not hold paints nothing, so callers need not check their
    // indexes.
    if (group < 0 || group >= verseGroupCount || verse < 0 || verse >= int(layout.verseFirstLine[group].size()))
        return;
    restyle.paintLines(layout.verseFirstLine[group][verse], layout.verseLastLine[group][verse], style(), !lit);
    // The number has its own bound because a verse may have lines but no entry in the number
    // table.
    if (verse < int(layout.verseNumberLabel[group].size()))
        restyle.setNumberBold(layout.verseNumberLabel[group][verse], lit);
}

void ReadingFollower::track()
{
    const int g = m_source.playGroup();
    if (g < 0 || g >= verseGroupCount)
        return;
    const auto &starts = m_context.passage.verseSoundStart[g];
    // With starts 0, 5 and 9 and a jump to 10, three ticks light verses 0, 1 and 2, each putting
    // out the one before; m_lrcNext is then 3, the count, and later ticks paint nothing.
    const double p = m_source.position();
    // One verse per tick: after a jump the highlight catches up tick by tick.
    if (m_lrcNext < int(starts.size()) && float(p) > starts[m_lrcNext]) {
        {
            // The inner block ends the Restyle, which then reports its change, before
            // applyReadScroll compares the model's revision.
            LabelModel::Restyle restyle(m_context.labels);
            paintVerse(restyle, g, m_lrcNext, true);
            m_lrcLast = m_lrcNext;
            if (m_lrcNext > 0)
                paintVerse(restyle, g, m_lrcNext - 1, false);
            ++m_lrcNext;
        }
        if (m_context.layout.readScrollNeeded && m_scrollByLrc && !automatic())
            m_context.scrolling.applyReadScroll(p, m_context.passage.groupSoundStart[g]);
    }
}

void ReadingFollower::scrollTick()
{
    if (automatic() || !m_context.layout.readScrollNeeded)
        return;
    const int g = m_source.playGroup();
    if (g < 0 || g >= verseGroupCount)
        return;
    m_context.scrolling.applyReadScroll(m_source.position(), m_context.passage.groupSoundStart[g]);
}

void ReadingFollower::handHighlightTick()
{
    LabelModel &labels = m_context.labels;
    if (m_lrcLast <= 0 || m_lrcLast > labels.numCount())
        return;
    LabelModel::Restyle restyle(labels);
    verseHighlight::paintLabelVerse(restyle, m_context.layout, m_lrcLast, style());
    // Brings the number back to its remembered height: a top of 3000 with lrcLabelTop 1200 shifts
    // the passage by -1800.
    m_context.scrolling.ShiftLabels(-(labels.numbers()[m_lrcLast].top - m_context.layout.lrcLabelTop));
}

void ReadingFollower::handPress(int line)
{
    if (!m_manualLrc || m_following || m_source.waiting())
        return;
    LabelModel::Restyle restyle(m_context.labels);
    const LayoutState &layout = m_context.layout;
    if (m_lrcLast > 0)
        restyle.clearAll(style().normalColor);
    for (int n = 1; n <= restyle.model().numCount() && n < int(layout.labelFirstLine.size()); ++n) {
        if (layout.labelFirstLine[n] <= line && line <= layout.labelLastLine[n]) {
            verseHighlight::paintLabelVerse(restyle, layout, n, style());
            m_lrcLast = n;
            break;
        }
    }
}

void ReadingFollower::PaintLrcVerse()
{
    LabelModel::Restyle restyle(m_context.labels);
    // By hand, m_lrcLast must still be a label of the new layout; when following, paintVerse
    // checks the index itself.
    if (m_lrcLast > 0 && m_manualLrc && !m_following) {
        if (m_lrcLast <= m_context.labels.numCount())
            verseHighlight::paintLabelVerse(restyle, m_context.layout, m_lrcLast, style());
    } else if (m_lrcNext > 0 && m_following) {
        paintVerse(restyle, m_source.playGroup(), m_lrcLast, true);
    }
}
