#include "PassageFixture.h"

TEST(VerseGroups, CascadeFillsEachLevelAndCommitsOnTheLastVerse)
{
    PassageFixture f;
    VerseGroups::Group &g0 = f.groups.group(0);

    f.show(0, 0, 0, 1, 1, 5); // Genesis 1:1-5
    ASSERT_EQ(f.passage().titleCount, 1);
    const int shownBefore = f.showCount;

    // A new category checks the box, lists its books and keeps the old passage shown.
    g0.Checkzj.setValue(0);
    g0.Cbgp.choose(2);
    EXPECT_TRUE(g0.Checkzj.isChecked());
    EXPECT_EQ(g0.Cbbook.items(), QStringList({ "伯", "诗", "箴", "传", "歌" }));
    EXPECT_EQ(g0.Cbz.count(), 0);
    EXPECT_EQ(f.passage().titleCount, 0); // the hide click re-assembled an empty passage…
    const int shownAfterCategory = f.showCount;

    g0.Cbbook.choose(1); // Psalms
    EXPECT_EQ(g0.Cbz.count(), 150);
    EXPECT_EQ(f.groups.groupBookName(0), QStringLiteral("诗篇"));
    g0.Cbz.choose(118);
    EXPECT_EQ(g0.Cbj.count(), 176);
    EXPECT_EQ(f.groups.groupChapterBase(0), f.services.catalogue().serial(18, 119, 1));
    EXPECT_EQ(f.showCount, shownAfterCategory); // …and nothing is shown until a verse is committed
    EXPECT_GT(shownAfterCategory, shownBefore);

    // The first verse commits itself while history recording is on.
    g0.Cbj.choose(9);
    EXPECT_EQ(g0.Cbjend.count(), 167);
    EXPECT_EQ(g0.Cbjend.itemText(0), QStringLiteral("10"));
    EXPECT_EQ(g0.Cbjend.index(), 0);
    EXPECT_EQ(f.passage().titleCaption[0], QStringLiteral("诗篇119篇10节"));
    EXPECT_TRUE(f.groups.commitWaitRunning());

    g0.Cbjend.choose(6);
    EXPECT_EQ(f.groups.groupVerseSpan(0), 7);
    EXPECT_EQ(f.passage().titleCaption[0], QStringLiteral("诗篇119篇10－16节"));

    // Choosing the entry already chosen runs the cascade again (a click on the same item).
    g0.Cbz.choose(118);
    EXPECT_EQ(g0.Cbjend.count(), 0);
    EXPECT_FALSE(f.groups.commitWaitRunning()); // choosing a chapter stops the refinement window
}

TEST(VerseGroups, WithoutHistoryRecordingTheFirstVerseWaitsForTheLast)
{
    PassageFixture f;
    f.groups.setRecordHistory(false);
    f.groups.choose(0, 0, 0, 0, 2);
    EXPECT_EQ(f.groups.group(0).Cbjend.index(), -1);
    EXPECT_EQ(f.passage().titleCount, 0);
    f.groups.group(0).Cbjend.choose(2);
    EXPECT_EQ(f.passage().titleCaption[0], QStringLiteral("创世记1章3－5节"));
    EXPECT_TRUE(f.groups.recordHistory()); // every commit turns recording back on
}

TEST(VerseGroups, ListBoxesDriveTheCurrentGroup)
{
    PassageFixture f;
    f.groups.MakeCurrent(1);
    f.groups.Listgp.choose(5);
    EXPECT_EQ(f.groups.Listbook.itemText(3), QStringLiteral("约翰福音"));
    f.groups.Listbook.choose(3);
    EXPECT_EQ(f.groups.Listz.count(), 21);
    f.groups.Listz.choose(2);
    f.groups.Listj.choose(15);
    EXPECT_EQ(f.groups.Listjend.itemText(0), QStringLiteral("16"));
    f.groups.Listjend.choose(1);

    const VerseGroups::Group &g1 = f.groups.group(1);
    EXPECT_EQ(g1.Cbgp.index(), 5);
    EXPECT_EQ(g1.Cbbook.text(), QStringLiteral("约"));
    EXPECT_EQ(g1.Cbz.text(), QStringLiteral("3"));
    EXPECT_EQ(g1.Cbj.text(), QStringLiteral("16"));
    EXPECT_EQ(g1.Cbjend.text(), QStringLiteral("17"));
    EXPECT_EQ(f.passage().groupRef[1], QStringLiteral("【约3:16-17】"));
    EXPECT_EQ(f.groups.group(0).Cbgp.index(), -1);
}

TEST(VerseGroups, AdvanceChapterWrapsAroundTheBibleOnlyWhileReading)
{
    PassageFixture f;
    f.show(0, 7, 8, 22, 1, 21); // Revelation 22
    f.groups.AdvanceChapter(false);
    EXPECT_EQ(f.groups.group(0).Cbz.text(), QStringLiteral("22"));

    f.groups.AdvanceChapter(true);
    const VerseGroups::Group &g0 = f.groups.group(0);
    EXPECT_EQ(g0.Cbgp.index(), 0);
    EXPECT_EQ(g0.Cbbook.index(), 0);
    EXPECT_EQ(g0.Cbz.index(), 0);
    EXPECT_EQ(f.passage().titleCaption[0], QStringLiteral("创世记1章1－31节"));

    f.show(0, 0, 4, 34, 1, 12); // Deuteronomy 34, last chapter of the category
    f.groups.AdvanceChapter(true);
    EXPECT_EQ(f.passage().titleCaption[0], QStringLiteral("约书亚记1章1－18节"));
}

TEST(VerseGroups, NumberLabelMakesCurrentAndShowsTheGroup)
{
    PassageFixture f;
    f.show(2, 5, 3, 3, 16);
    f.groups.group(2).Checkzj.setValue(0);
    EXPECT_EQ(f.passage().titleCount, 0);
    f.groups.numberClicked(2);
    EXPECT_EQ(f.groups.curGroup(), 2);
    EXPECT_TRUE(f.groups.group(2).Checkzj.isChecked());
    EXPECT_EQ(f.passage().titleCount, 1);
}
