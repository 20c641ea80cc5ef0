/*
 * Checks how the verses of a chapter are laid out on one recording: a lead-in, the spoken verses,
 * and pauses between them. Each case appends verses of given lengths, then compares the computed
 * times with the expected ones and looks into the samples to see that speech starts where the
 * times say.
 */
#include "ChapterTimeline.h"

#include <gtest/gtest.h>

namespace {

struct TimelineCase {
    const char *name;
    std::vector<int> verseSamples; // 0 = a verse merged into the one before it
    // Serial, sound name, start, end and preEnd. The name stays blank because the test checks it
    // separately.
    std::vector<VerseTiming> expected;
};

// 1000 samples a second, 0.5 s lead-in, 0.25 s between verses.
const TimelineCase cases[] = {
    { "one verse", { 2000 }, { { 1, {}, 0.5, 2.5, 0.01 } } },
    { "pauses only between verses", { 1000, 500, 250 },
        { { 1, {}, 0.5, 1.5, 0.01 }, { 2, {}, 1.75, 2.25, 1.5 }, { 3, {}, 2.5, 2.75, 2.25 } } },
    { "merged verses sit where the previous verse ended", { 1000, 0, 0, 500 },
        { { 1, {}, 0.5, 1.5, 0.01 }, { 2, {}, 1.5, 1.5, 1.5 }, { 3, {}, 1.5, 1.5, 1.5 }, { 4, {}, 1.75, 2.25, 1.5 } } },
    { "a silent first verse sits at the end of the lead-in", { 0, 1000 },
        { { 1, {}, 0.5, 0.5, 0.01 }, { 2, {}, 0.5, 1.5, 0.5 } } },
};

} // namespace

// With lengths 1000, 0, 0, 500, verse 1 runs from 0.5 to 1.5, verses 2 and 3 take no time at 1.5,
// and verse 4 starts after a single pause at 1.75 and ends at 2.25.
TEST(ChapterTimeline, PlacesVersesWithLeadInAndPauses)
{
    for (const TimelineCase &c : cases) {
        SCOPED_TRACE(c.name);
        ChapterTimeline timeline(1000, 0.5, 0.25);
        int serial = 0;
        // Every spoken sample has the value 1000, which sets it apart from silence at 0.
        for (int length : c.verseSamples)
            timeline.append(++serial, std::vector<short>(size_t(length), 1000));

        const auto timings = timeline.timings(QStringLiteral("019117.mp3"));
        ASSERT_EQ(timings.size(), c.expected.size());
        for (size_t i = 0; i < timings.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(timings[i].serial, c.expected[i].serial);
            EXPECT_EQ(timings[i].soundName, QStringLiteral("019117.mp3"));
            EXPECT_DOUBLE_EQ(timings[i].start, c.expected[i].start);
            EXPECT_DOUBLE_EQ(timings[i].end, c.expected[i].end);
            EXPECT_DOUBLE_EQ(timings[i].preEnd, c.expected[i].preEnd);
        }
        // The recording ends with the last spoken verse.
        EXPECT_DOUBLE_EQ(timeline.duration(), timings.back().end);
        // Speech lands where the timing says: the first sample of every spoken verse.
        for (const VerseTiming &timing : timings) {
            // Merged verses have no samples of their own. For a spoken one, the sample just before
            // its start must still be silent; the lead-in guarantees that there is one.
            if (timing.end > timing.start) {
                EXPECT_EQ(timeline.samples()[size_t(timing.start * 1000)], 1000);
                EXPECT_EQ(timeline.samples()[size_t(timing.start * 1000) - 1], 0);
            }
        }
    }
}
