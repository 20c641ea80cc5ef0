#include "PickerFixture.h"

// Where the pointer opens the panel: the left edge in the upper fifth (Old Testament) or
// the top edge in the left sixth (New Testament), both strict; only with floating panels
// and while continuous reading is off.
TEST(PickerController, OpensOnlyAtTheEdgesWhenAllowed)
{
    const struct {
        double x, y;
        bool panelsFloat, notReading;
        int offset;
    } cases[] = {
        { 60, 600, true, true, 0 },
        { 119, 959, true, true, 0 },
        { 60, 120, true, true, -1 }, // both conditions strict at y = 120
        { 60, 960, true, true, -1 }, // H / 5
        { 120, 600, true, true, -1 },
        { 600, 60, true, true, 39 },
        { 1066, 119, true, true, 39 },
        { 1067, 60, true, true, -1 }, // W / 6 = 1066.7
        { 60, 60, true, true, 39 }, // the corner: the top edge's testament
        { 60, 600, false, true, -1 }, // floating panels not allowed
        { 600, 60, true, false, -1 }, // continuous reading runs
        { 3000, 2000, true, true, -1 },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        PickerFixture f;
        f.conditions.panelsFloat = c.panelsFloat;
        f.conditions.notReading = c.notReading;
        int opened = 0;
        QObject::connect(&f.picker, &PickerController::opened, [&] { ++opened; });
        f.pointer(c.x, c.y);
        EXPECT_EQ(f.picker.isVisible(), c.offset >= 0);
        EXPECT_EQ(opened, c.offset >= 0 ? 1 : 0);
        if (c.offset >= 0) {
            EXPECT_EQ(f.geometry().bookOffset(), c.offset);
        }
    }
}

TEST(PickerController, AfterABookClickTheGraceSecondKeepsThePanel)
{
    PickerFixture f;
    f.openOld();
    f.pointer(1000, 1000); // inside: nothing changes
    EXPECT_TRUE(f.picker.isVisible());

    // Without a book click, leaving closes and coming back does not re-show.
    f.pointer(3000, 1000);
    EXPECT_FALSE(f.picker.isVisible());
    EXPECT_FALSE(f.picker.graceRunning());
    f.pointer(1000, 1000);
    EXPECT_FALSE(f.picker.isVisible());

    f.openOld();
    f.click(PickerLevel::Book, 18); // Psalms
    const double width = f.geometry().width();
    f.pointer(width + 1, 1000);
    EXPECT_FALSE(f.picker.isVisible());
    EXPECT_TRUE(f.picker.graceRunning());
    f.clock.advance(999);
    f.pointer(width - 1, 1000); // back in time: as it was
    EXPECT_TRUE(f.picker.isVisible());
    EXPECT_TRUE(f.geometry().isShown(PickerLevel::Chapter));
    EXPECT_EQ(f.geometry().highlight(PickerLevel::Book), 18);

    // Out again: a new second. After it the panel stays closed until an edge opens it.
    f.pointer(1000, 4801);
    EXPECT_FALSE(f.picker.isVisible());
    f.clock.advance(1000);
    f.pointer(1000, 1000);
    EXPECT_FALSE(f.picker.isVisible());
    EXPECT_FALSE(f.picker.sticky());
    f.openOld();
    EXPECT_TRUE(f.picker.isVisible());
    EXPECT_FALSE(f.geometry().isShown(PickerLevel::Chapter));
}

TEST(PickerController, EscClosesAndEndsTheGrace)
{
    PickerFixture f;
    f.openOld();
    f.click(PickerLevel::Book, 0);
    f.pointer(5000, 1000);
    ASSERT_TRUE(f.picker.graceRunning());
    f.picker.escape();
    EXPECT_FALSE(f.picker.graceRunning());
    f.pointer(1000, 1000);
    EXPECT_FALSE(f.picker.isVisible());
    f.openNew();
    f.picker.escape();
    EXPECT_FALSE(f.picker.isVisible());
}

// A level's highlight follows the pointer until a column opens beside it; verse and
// last-verse highlights always follow.
TEST(PickerController, HoverHighlightsTheItemUnderThePointer)
{
    PickerFixture f;
    std::vector<QRectF> repainted;
    QObject::connect(&f.picker, &PickerController::areaChanged, [&](const QRectF &a) { repainted.push_back(a); });
    f.openNew();
    f.hover(PickerLevel::Book, 3);
    f.hover(PickerLevel::Book, 3);
    EXPECT_EQ(f.geometry().highlight(PickerLevel::Book), 3);
    ASSERT_EQ(repainted.size(), 1u);
    EXPECT_EQ(repainted[0], f.item(PickerLevel::Book, 3).box);
    f.hover(PickerLevel::Book, 4);
    EXPECT_EQ(repainted[1], f.item(PickerLevel::Book, 3).box.united(f.item(PickerLevel::Book, 4).box));

    f.click(PickerLevel::Book, 3);
    f.hover(PickerLevel::Book, 0);
    EXPECT_EQ(f.geometry().highlight(PickerLevel::Book), 3);
    f.hover(PickerLevel::Chapter, 5);
    EXPECT_EQ(f.geometry().highlight(PickerLevel::Chapter), 5);
    f.click(PickerLevel::Chapter, 2);
    f.hover(PickerLevel::Chapter, 7);
    EXPECT_EQ(f.geometry().highlight(PickerLevel::Chapter), 2);
    f.click(PickerLevel::Verse, 15);
    f.hover(PickerLevel::Verse, 3);
    EXPECT_EQ(f.geometry().highlight(PickerLevel::Verse), 3);
    f.hover(PickerLevel::LastVerse, 1);
    EXPECT_EQ(f.geometry().highlight(PickerLevel::LastVerse), 1);
    // The last-verse column still belongs to verse 16.
    f.click(PickerLevel::LastVerse, 2);
    EXPECT_EQ(f.passage().titleCaption[0], QStringLiteral("约翰福音3章16－18节"));
}

// Each click selects its level in the current group at once; the last verse commits the
// range and closes the panel.
TEST(PickerController, AFullPickDrivesTheCurrentGroup)
{
    const struct {
        int group;
        int book;
        int chapter, first, last;
        const char *title;
        const char *ref;
    } cases[] = {
        { 0, 42, 3, 16, 18, "约翰福音3章16－18节", "【约3:16-18】" },
        { 1, 18, 119, 1, 8, "诗篇119篇1－8节", "【诗119:1-8】" },
        { 2, 42, 3, 16, 16, "约翰福音3章16节", "【约3:16】" }, // the first item is the verse itself
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.title);
        PickerFixture f;
        f.groups.MakeCurrent(c.group);
        f.pick(c.book, c.chapter, c.first, c.last);
        const VerseGroups::Group &g = std::as_const(f.groups).group(c.group);
        EXPECT_EQ(f.groups.bookOf(c.group), c.book);
        EXPECT_EQ(g.Cbz.index(), c.chapter - 1);
        EXPECT_EQ(g.Cbj.index(), c.first - 1);
        EXPECT_EQ(g.Cbjend.index(), c.last - c.first);
        EXPECT_EQ(f.passage().titleCaption[0], QString::fromUtf8(c.title));
        EXPECT_EQ(f.passage().groupRef[c.group], QString::fromUtf8(c.ref));
        EXPECT_FALSE(f.picker.isVisible());
        EXPECT_FALSE(f.picker.sticky());
    }
}

TEST(PickerController, EachClickSelectsItsLevelAtOnce)
{
    PickerFixture f;
    const VerseGroups::Group &g = std::as_const(f.groups).group(0);
    f.openNew();
    f.click(PickerLevel::Book, 3);
    EXPECT_EQ(g.Cbgp.index(), 5);
    EXPECT_EQ(g.Cbbook.text(), QStringLiteral("约"));
    EXPECT_EQ(g.Cbz.count(), 21);
    EXPECT_EQ(f.showCount, 0);
    f.click(PickerLevel::Chapter, 2);
    EXPECT_EQ(g.Cbz.text(), QStringLiteral("3"));
    EXPECT_EQ(f.showCount, 0);
    f.click(PickerLevel::Verse, 15); // the single verse is committed and shown
    EXPECT_EQ(f.passage().titleCaption[0], QStringLiteral("约翰福音3章16节"));
    EXPECT_TRUE(f.picker.isVisible());
}

// The operator may change the group's selectors while the panel is open; the picker's
// next click then sets the whole path again rather than a chapter of another book.
TEST(PickerController, ALaterClickRepairsAGroupChangedMeanwhile)
{
    PickerFixture f;
    f.openNew();
    f.click(PickerLevel::Book, 3); // John
    f.groups.select(0, { 0, 0 }); // Genesis by hand
    f.click(PickerLevel::Chapter, 2);
    f.click(PickerLevel::Verse, 15);
    f.click(PickerLevel::LastVerse, 0);
    EXPECT_EQ(f.passage().titleCaption[0], QStringLiteral("约翰福音3章16节"));
}
