/*
 * Drives the scrolling by timer steps, wheel, hand highlight and mouse drag over a laid-out
 * passage. Every route ends in shifted label tops in the shared model, which the tests compare
 * before and after. Callers set scrollDir and pass a StepContext to PTmove(); the context also
 * carries the highlighted verse from one step to the next. A drag has its own order: press, move,
 * release.
 */
#include "LayoutFixture.h"

#include "display/VerseHighlight.h"

namespace {

class ScrollingTest : public LayoutFixture {
protected:
    // Forty verses make a passage long enough to scroll in both directions.
    void layOutLong() { run(PassageBuilder().group(0, "t", syntheticVerses(40, 30)).passage); }

    // Colours that differ from each other let highlighted() tell a lit verse from a plain one.
    Scrolling::StepContext context()
    {
        Scrolling::StepContext c;
        c.displayHeight = area.displayHeight;
        c.style.normalColor = Qt::white;
        c.style.lrcColor = Qt::red;
        c.style.italic = true;
        return c;
    }

    // A lit verse has a bold number and its first line in the highlight colour and italics; the
    // other lines are not checked.
    bool highlighted(int n) const
    {
        const DisplayLabel &line = model.lines()[state.labelFirstLine[n]];
        return model.numbers()[n].bold && line.color == QColor(Qt::red) && line.italic;
    }
};

} // namespace

TEST_F(ScrollingTest, ShiftLabelsMovesEverythingInUseAndClearsKeepEndVisible)
{
    layOutLong();
    std::vector<LabelChange> changes;
    QObject::connect(&model, &LabelModel::changed, [&](const LabelChange &change) { changes.push_back(change); });
    state.keepEndVisible = true;
    // Lines and numbers count from 1, so lineCount() is the index of the last line; titles count
    // from 0.
    const double title = model.titles()[0].top, line = model.lines()[model.lineCount()].top,
                 number = model.numbers()[40].top;
    scrolling.ShiftLabels(-125);
    EXPECT_EQ(model.titles()[0].top, title - 125);
    EXPECT_EQ(model.lines()[model.lineCount()].top, line - 125);
    EXPECT_EQ(model.numbers()[40].top, number - 125);
    EXPECT_FALSE(state.keepEndVisible);
    // The whole shift is announced once, not label by label.
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0].kind, LabelChange::Kind::Scroll);
    EXPECT_EQ(changes[0].dyTwips, -125);
}

TEST_F(ScrollingTest, StepsByOneTwentiethAndStopsAtTheMiddle)
{
    layOutLong();
    auto c = context();
    const double middle = area.displayHeight / 2, step = area.displayHeight / 20;

    scrolling.scrollDir = 1;
    const double start = model.titles()[0].top;
    scrolling.PTmove(c);
    EXPECT_EQ(model.titles()[0].top, start + step);
    // A hundred steps are five display heights, more than enough to reach the stop.
    for (int i = 0; i < 100; ++i)
        scrolling.PTmove(c);
    // A step is taken while the title is above the middle, so the last one may pass it by less
    // than a step. With a middle of 3000 and steps of 300, a title at 100 goes on to 2800, then
    // 3100, and stays there.
    EXPECT_GE(model.titles()[0].top, middle);
    EXPECT_LT(model.titles()[0].top, middle + step);

    scrolling.scrollDir = -1;
    for (int i = 0; i < 300; ++i)
        scrolling.PTmove(c);
    const double bottom = model.lines()[model.lineCount()].bottom();
    // The same rule upwards: the last line's bottom ends at the middle or less than one step above
    // it.
    EXPECT_LE(bottom, middle);
    EXPECT_GT(bottom, middle - step);
}

TEST_F(ScrollingTest, WheelFollowsDeltaSignAndWaitsForPlayback)
{
    const struct {
        int delta;
        bool t1, t2, shown, moves;
        int dir;
    } cases[] = {
        { 120, false, false, true, true, 1 },
        { -120, false, false, true, true, -1 },
        { 120, true, false, true, false, 1 },
        { -120, false, true, true, false, -1 },
        { 120, false, false, false, false, 1 },
    };
    for (const auto &w : cases) {
        // A fresh layout brings back the passage hidden or moved by the case before.
        layOutLong();
        if (!w.shown)
            model.hidePassage();
        auto c = context();
        const double top = model.titles()[0].top;
        EXPECT_EQ(scrolling.wheel(w.delta, w.t1, w.t2, c), w.moves);
        // The direction follows the wheel even when playback or a hidden passage prevents the
        // move.
        EXPECT_EQ(scrolling.scrollDir, w.dir);
        EXPECT_EQ(model.titles()[0].top != top, w.moves);
    }
}

TEST_F(ScrollingTest, HandHighlightStepsFromVerseToVerse)
{
    layOutLong();
    auto c = context();
    c.manualLrc = true;
    c.lrcLast = 1;
    {
        LabelModel::Restyle restyle(model);
        verseHighlight::paintLabelVerse(restyle, state, 1, c.style);
    }
    // Connected after the first verse is painted, so only the steps below are counted.
    int recolors = 0;
    QObject::connect(&model, &LabelModel::changed,
        [&](const LabelChange &change) { recolors += change.kind == LabelChange::Kind::Style; });

    scrolling.scrollDir = 1;
    const double top = model.titles()[0].top;
    scrolling.PTmove(c);
    // Stepping back from verse 1 leaves no verse lit, shown by 0, and the text stays in place.
    EXPECT_EQ(c.lrcLast, 0);
    EXPECT_FALSE(highlighted(1));
    EXPECT_EQ(model.titles()[0].top, top);

    scrolling.PTmove(c); // the first number on the screen
    EXPECT_EQ(c.lrcLast, 1);
    EXPECT_TRUE(highlighted(1));

    scrolling.scrollDir = -1;
    const double place = model.numbers()[1].top;
    scrolling.PTmove(c);
    EXPECT_EQ(c.lrcLast, 2);
    EXPECT_TRUE(highlighted(2));
    EXPECT_FALSE(highlighted(1));
    EXPECT_EQ(model.lines()[state.labelFirstLine[1]].color, QColor(Qt::white));
    // The text moves so that the newly lit number takes the place of the old one.
    EXPECT_EQ(model.numbers()[2].top, place);
    // One style change for each of the three steps, although the last restyles two verses.
    EXPECT_EQ(recolors, 3);
}

TEST_F(ScrollingTest, DragStopsFirstAndLastLineAtHalfTheTextHeight)
{
    layOutLong();
    const double half = area.textHeight / 2;
    ASSERT_TRUE(scrolling.pressLabel(40));
    scrolling.moveLabel(40 + 300, area.textHeight);
    EXPECT_EQ(scrolling.dragStep(), 300);
    scrolling.moveLabel(40 + 5000, area.textHeight);
    // The drag asked for 5000 but is cut short where the first line reaches half the text height.
    EXPECT_EQ(model.lines()[1].top, half);

    // Already below the half: a downward drag pulls it back up to it.
    scrolling.ShiftLabels(600);
    scrolling.moveLabel(40 + 100, area.textHeight);
    // dragStep() reports the movement really made: the first line was 600 below the limit, so the
    // requested +100 became -600.
    EXPECT_EQ(scrolling.dragStep(), -600);
    EXPECT_EQ(model.lines()[1].top, half);

    scrolling.moveLabel(40 - 100000, area.textHeight);
    EXPECT_EQ(model.lines()[model.lineCount()].top, half);
    scrolling.releaseLabel();
    EXPECT_FALSE(scrolling.labelDragging());

    model.hidePassage();
    // With nothing shown there is nothing to drag, so the press is refused.
    EXPECT_FALSE(scrolling.pressLabel(40));
}

TEST_F(ScrollingTest, TitleBroughtToTopMargin)
{
    run(PassageBuilder().group(0, "a", syntheticVerses(20, 30)).group(1, "b", { "天地" }).passage);
    scrolling.bringTitleToTop(1, area.topMargin);
    EXPECT_EQ(model.titles()[1].top, area.topMargin);
}
