/*
 * Checks what a layout pass decides about scrolling a passage while its audio plays. Each test
 * lays out a built passage with run(), then reads label positions from the model and the scroll
 * figures from state. Layout fills in whether a scroll is needed, its span and its duration;
 * applyReadScroll() later turns a playing position into label positions from those figures.
 */
#include "LayoutFixture.h"
#include "platform/Twips.h"

namespace {

class ReadingScrollTest : public LayoutFixture {
protected:
    ReadingScrollTest()
    {
        reading.t1Running = true;
        reading.playGroup = 0;
    }

    // Height from the title's top to the bottom of its last line. The slot is the position in the
    // model's title list, not the group number: group 2 sits in slot 1 below.
    double blockOf(int slot) const
    {
        return model.lines()[state.titleLastLine[slot]].bottom() - model.titles()[slot].top;
    }
};

} // namespace

TEST_F(ReadingScrollTest, BlockThatFitsStaysWhereItIs)
{
    // An arbitrary value that layout must leave alone when the block fits.
    state.scrollOffset = 123;
    run(PassageBuilder().group(0, "t", syntheticVerses(3, 10)).audio(0, 2, 9).passage);
    EXPECT_EQ(model.titles()[0].top, area.topMargin);
    EXPECT_EQ(state.scrollOffset, 123);
    EXPECT_FALSE(state.readScrollNeeded);
    // The span is the whole block here; half the area is subtracted only for a tall block.
    EXPECT_EQ(state.readScrollSpan, qRound64(blockOf(0)));
}

TEST_F(ReadingScrollTest, PlayedTitleBelowTheFoldMovesToTopMargin)
{
    reading.playGroup = 2;
    const LayoutResult result = run(PassageBuilder()
                                        .group(0, "a", syntheticVerses(30, 30))
                                        .group(2, "b", syntheticVerses(2, 10))
                                        .audio(2, 2, 9)
                                        .passage);
    EXPECT_EQ(model.titles()[1].top, area.topMargin);
    EXPECT_EQ(state.titleTop0[1], area.topMargin);
    // Numbers count from 1 across groups, so 31 is the first verse of the second title, after the
    // 30 of the first.
    EXPECT_EQ(state.numTop0[31], model.numbers()[31].top);
    EXPECT_FALSE(state.readScrollNeeded);
    EXPECT_EQ(result.continuousScroll, LayoutResult::Timer::Unchanged);
}

TEST_F(ReadingScrollTest, TallBlockStartsFifteenPercentDownAndScrollsItsHeightLessHalfTheArea)
{
    const struct {
        bool t1, t2, continuous, byLrc;
        LayoutResult::Timer splay;
    } cases[] = {
        { true, false, false, false, LayoutResult::Timer::Start },
        { true, false, false, true, LayoutResult::Timer::Stop },
        { false, true, false, false, LayoutResult::Timer::Stop },
        { false, false, true, false, LayoutResult::Timer::Start },
    };
    for (const auto &c : cases) {
        reading.t1Running = c.t1;
        reading.t2Running = c.t2;
        reading.continuousReading = c.continuous;
        reading.scrollByLrc = c.byLrc;
        const LayoutResult result
            = run(PassageBuilder().group(0, "t", syntheticVerses(40, 30)).audio(0, 2.0, 10.5).passage);
        EXPECT_EQ(model.titles()[0].top, area.topMargin + 0.15 * area.textHeight);
        // The offset is subtracted from a label's base top, so a negative one puts the block
        // lower.
        EXPECT_EQ(state.scrollOffset, -0.15 * area.textHeight);
        EXPECT_EQ(state.readScrollSpan, qRound64(blockOf(0) - 0.5 * area.textHeight));
        EXPECT_TRUE(state.readScrollNeeded);
        // 10.5 - 2.0 seconds of audio.
        EXPECT_DOUBLE_EQ(state.readScrollDuration, 8.5);
        EXPECT_EQ(result.continuousScroll, c.splay);
    }

    // Start and end coincide: one second.
    run(PassageBuilder().group(0, "t", syntheticVerses(40, 30)).audio(0, 3, 3).passage);
    EXPECT_DOUBLE_EQ(state.readScrollDuration, 1.0);

    // The position rule moves every label from its base Top.
    const double base = state.numTop0[5];
    // A round duration keeps the sum simple: 2.5 of 10 seconds is a quarter of the span, so a span
    // of 4000 gives an offset of 1000.
    state.readScrollDuration = 10;
    scrolling.applyReadScroll(2.0 + 2.5, 2.0);
    EXPECT_EQ(state.scrollOffset, std::floor(2.5 * state.readScrollSpan / 10));
    // Labels move by whole pixels: less than half a pixel from the rule.
    EXPECT_NEAR(model.numbers()[5].top, base - state.scrollOffset, twips::perPixel() / 2);
}

TEST_F(ReadingScrollTest, NoReadingScrollAtAutomaticSizeOrWithoutAudio)
{
    const Passage tall = PassageBuilder().group(0, "t", syntheticVerses(40, 30)).audio(0, 2, 9).passage;
    settings.sizeIndex = 0;
    run(tall);
    EXPECT_EQ(model.titles()[0].top, area.topMargin);
    EXPECT_FALSE(state.readScrollNeeded);

    settings.sizeIndex = 3;
    Passage silent = tall;
    // Only the flag differs from the tall passage, so the flag alone must prevent the scroll.
    silent.groupHasAudio[0] = false;
    run(silent);
    EXPECT_EQ(model.titles()[0].top, area.topMargin);
    EXPECT_FALSE(state.readScrollNeeded);
}

// A tall passage read at a fixed size leaves the reading scroll armed; a layout at the
// automatic size must disarm it, or the next verse would move every label to the old
// passage's positions.
TEST_F(ReadingScrollTest, AutomaticSizeDisarmsAReadingScrollLeftFromAFixedSize)
{
    const Passage tall = PassageBuilder().group(0, "t", syntheticVerses(40, 30)).audio(0, 2, 90).passage;
    run(tall);
    // Without an armed scroll the rest of the test would prove nothing.
    ASSERT_TRUE(state.readScrollNeeded);

    settings.sizeIndex = 0;
    run(tall);
    EXPECT_FALSE(state.readScrollNeeded);
    EXPECT_FALSE(state.readScrollNeeded);
    const double titleTop = model.titles()[0].top;
    // 58 seconds into an 88-second reading, where an armed scroll would clearly move the title.
    scrolling.applyReadScroll(60.0, 2.0);
    EXPECT_EQ(model.titles()[0].top, titleTop) << "the reading scroll moved the labels at the automatic size";
}
