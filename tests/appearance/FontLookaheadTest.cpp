// The verse font the operator is about to choose, told to the display ahead of the choice.
#include "appearance/FontLookahead.h"
#include "selection/ChoiceList.h"

#include <QStringList>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

namespace {

struct Case {
    // Goes into SCOPED_TRACE, so a failing row is named in the output.
    const char *what;
    int shown; // the entry chosen before
    std::function<void(ChoiceList &)> act;
    // The exact families the callback must receive, in order; an empty list means it must stay
    // silent.
    QStringList told;
};

} // namespace

TEST(FontLookahead, TellsTheEntryTheOperatorIsAboutToChoose)
{
    const Case cases[] = {
        { "resting on an entry of the open list", 0, [](ChoiceList &f) { f.pointAt(3); }, { "F3" } },
        { "resting on the entry shown", 2, [](ChoiceList &f) { f.pointAt(2); }, {} },
        { "passing over entries: the last one", 0,
            [](ChoiceList &f) {
                // Each entry pointed at replaces the one still waiting, so F1 and F2 are never
                // told.
                f.pointAt(1);
                f.pointAt(2);
                f.pointAt(3);
            },
            { "F3" } },
        { "chosen before the rest is over", 0,
            [](ChoiceList &f) {
                // Resting on 3 would tell F3, as in the first row. The choice withdraws it, and
                // going from 0 to 3 is a jump, which tells nothing itself.
                f.pointAt(3);
                f.choose(3);
            },
            {} },
        { "a step down: the next one", 1, [](ChoiceList &f) { f.choose(2); }, { "F3" } },
        { "a step up: the one before", 4, [](ChoiceList &f) { f.choose(3); }, { "F2" } },
        { "a step to the last entry", 4, [](ChoiceList &f) { f.choose(5); }, {} },
        { "a step to the first entry", 1, [](ChoiceList &f) { f.choose(0); }, {} },
        { "a jump", 0, [](ChoiceList &f) { f.choose(3); }, {} },
        { "the entry shown chosen again after a step", 1,
            [](ChoiceList &f) {
                // The step from 1 to 2 alone would tell F3; choosing 2 again before the rest is
                // over cancels that.
                f.choose(2);
                f.choose(2);
            },
            {} },
        { "a new list", 1,
            [](ChoiceList &f) {
                // F3 is waiting after this step, but it belongs to the old list, so neither it nor
                // G3 may be told.
                f.choose(2);
                f.setItems({ "G0", "G1", "G2", "G3" });
            },
            {} },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        ChoiceList fonts;
        fonts.setItems({ "F0", "F1", "F2", "F3", "F4", "F5" });
        // Chosen before the lookahead is attached, so the starting entry does not count as a step.
        fonts.choose(c.shown);
        QStringList told;
        FontLookahead lookahead(fonts, [&](const QString &family) { told << family; });
        c.act(fonts);
        EXPECT_TRUE(told.isEmpty()); // not before the operator rests
        // qWait keeps the event loop running; three rests leave room for a late timer.
        QTest::qWait(FontLookahead::rest * 3);
        EXPECT_EQ(told, c.told);
    }
}
