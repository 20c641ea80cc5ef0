/*
 * Drives the verse selectors of the passage groups through their cascade of category, book,
 * chapter, first verse and last verse. Choices arrive by group number, through the list boxes of
 * the current group, by chapter steps or by a click on a group's number, and the tests compare the
 * selectors' state with the passage assembled from it. Selector indexes count from 0 and the last
 * verse's index counts from the first verse, while f.show takes chapter and verse numbers from 1.
 * An index of -1 means that nothing is chosen.
 */
#include "PassageFixture.h"

TEST(VerseGroups, CascadeFillsEachLevelAndCommitsOnTheLastVerse)
{
    PassageFixture f;
    // A reference to the live group, so each later check reads the state after the latest choice.
    const VerseGroups::Group &g0 = std::as_const(f.groups).group(0);
    int commits = 0;
    int chapters = 0;
    QObject::connect(&f.groups, &VerseGroups::committed, [&](int g, const GroupPlace &place) {
        // The signal must come after the group has taken its new place, so that a listener asking
        // placeOf gets the place it was handed.
        EXPECT_EQ(place, f.groups.placeOf(g));
        ++commits;
    });
    QObject::connect(&f.groups, &VerseGroups::chapterChosen, [&] { ++chapters; });

    f.show(0, 0, 0, 1, 1, 5); // Genesis 1:1-5
    ASSERT_EQ(f.passage().titleCount, 1);
    const int shownBefore = f.showCount;

    // A new category checks the box, lists its books and keeps the old passage shown.
    f.groups.setShown(0, false);
    // The group was hidden just before, so the checked box below can only come from this choice.
    f.groups.choose(0, VerseGroups::Category, 2);
    EXPECT_TRUE(g0.Checkzj.isChecked());
    EXPECT_EQ(g0.Cbbook.items(), QStringList({ "伯", "诗", "箴", "传", "歌" }));
    EXPECT_EQ(g0.Cbz.count(), 0);
    EXPECT_EQ(f.passage().titleCount, 0); // the hide click re-assembled an empty passage…
    const int shownAfterCategory = f.showCount;

    f.groups.choose(0, VerseGroups::Book, 1); // Psalms
    EXPECT_EQ(g0.Cbz.count(), 150);
    EXPECT_EQ(f.groups.groupBookName(0), QStringLiteral("诗篇"));
    f.groups.choose(0, VerseGroups::Chapter, 118);
    EXPECT_EQ(g0.Cbj.count(), 176);
    // The chapter's base is the serial number of its verse 1; Psalms is book 18 of the whole
    // catalogue but item 1 of its category.
    EXPECT_EQ(f.groups.groupChapterBase(0), f.services.catalogue().serial(18, 119, 1));
    EXPECT_EQ(f.showCount, shownAfterCategory); // …and nothing is shown until a verse is committed
    EXPECT_GT(shownAfterCategory, shownBefore);

    // The first verse commits itself while history recording is on.
    const int commitsBefore = commits;
    // Index 9 is verse 10. The last-verse list then runs from 10 to 176, which makes 167 entries,
    // and its entry 0 is verse 10 itself.
    f.groups.choose(0, VerseGroups::FirstVerse, 9);
    EXPECT_EQ(g0.Cbjend.count(), 167);
    EXPECT_EQ(g0.Cbjend.itemText(0), QStringLiteral("10"));
    EXPECT_EQ(g0.Cbjend.index(), 0);
    EXPECT_EQ(f.passage().titleCaption[0], QStringLiteral("诗篇119篇10节"));
    EXPECT_EQ(commits, commitsBefore + 1); // the commit opens the history's refinement window

    // Entry 6 counted from verse 10 is verse 16, and the span includes both ends: 7 verses.
    f.groups.choose(0, VerseGroups::LastVerse, 6);
    EXPECT_EQ(f.groups.groupVerseSpan(0), 7);
    EXPECT_EQ(f.passage().titleCaption[0], QStringLiteral("诗篇119篇10－16节"));

    // Choosing the entry already chosen runs the cascade again (a click on the same item).
    const int chaptersBefore = chapters;
    f.groups.choose(0, VerseGroups::Chapter, 118);
    EXPECT_EQ(g0.Cbjend.count(), 0);
    EXPECT_EQ(chapters, chaptersBefore + 1); // choosing a chapter closes the refinement window
}

TEST(VerseGroups, WithoutHistoryRecordingTheFirstVerseWaitsForTheLast)
{
    PassageFixture f;
    f.groups.setRecordHistory(false);
    // The place stops at the first verse, index 2 or verse 3. With recording off that does not
    // commit, so the last verse stays unchosen and no title appears.
    f.groups.select(0, { 0, 0, 0, 2 });
    EXPECT_EQ(std::as_const(f.groups).group(0).Cbjend.index(), -1);
    EXPECT_EQ(f.passage().titleCount, 0);
    // Entry 2 counted from verse 3 is verse 5; this choice makes the commit.
    f.groups.choose(0, VerseGroups::LastVerse, 2);
    EXPECT_EQ(f.passage().titleCaption[0], QStringLiteral("创世记1章3－5节"));
    EXPECT_TRUE(f.groups.recordHistory()); // every commit turns recording back on
}

TEST(VerseGroups, ListBoxesDriveTheCurrentGroup)
{
    PassageFixture f;
    f.groups.MakeCurrent(1);
    // chooseInList takes no group number: it acts on the group made current above, and each call
    // fills the list that the next one picks from.
    f.groups.chooseInList(VerseGroups::Category, 5);
    EXPECT_EQ(f.groups.listBox(VerseGroups::Book).itemText(3), QStringLiteral("约翰福音"));
    f.groups.chooseInList(VerseGroups::Book, 3);
    EXPECT_EQ(f.groups.listBox(VerseGroups::Chapter).count(), 21);
    f.groups.chooseInList(VerseGroups::Chapter, 2);
    f.groups.chooseInList(VerseGroups::FirstVerse, 15);
    EXPECT_EQ(f.groups.listBox(VerseGroups::LastVerse).itemText(0), QStringLiteral("16"));
    f.groups.chooseInList(VerseGroups::LastVerse, 1);

    const VerseGroups::Group &g1 = std::as_const(f.groups).group(1);
    EXPECT_EQ(g1.Cbgp.index(), 5);
    // The selector holds the short book name where the list box shows the full one.
    EXPECT_EQ(g1.Cbbook.text(), QStringLiteral("约"));
    EXPECT_EQ(g1.Cbz.text(), QStringLiteral("3"));
    EXPECT_EQ(g1.Cbj.text(), QStringLiteral("16"));
    EXPECT_EQ(g1.Cbjend.text(), QStringLiteral("17"));
    EXPECT_EQ(f.passage().groupRef[1], QStringLiteral("【约3:16-17】"));
    // Group 0 was never current during these choices, so it must still be empty.
    EXPECT_EQ(std::as_const(f.groups).group(0).Cbgp.index(), -1);
}

TEST(VerseGroups, StepChapterWrapsAroundTheBible)
{
    PassageFixture f;
    f.show(0, 7, 8, 22, 1, 21); // Revelation 22
    // The step only moves to the chapter; chooseWholeChapter then selects its verses and commits,
    // which brings the new caption.
    ASSERT_TRUE(f.groups.stepChapter(0, 1));
    ASSERT_TRUE(f.groups.chooseWholeChapter(0));
    const VerseGroups::Group &g0 = std::as_const(f.groups).group(0);
    EXPECT_EQ(g0.Cbgp.index(), 0);
    EXPECT_EQ(g0.Cbbook.index(), 0);
    EXPECT_EQ(g0.Cbz.index(), 0);
    EXPECT_EQ(f.passage().titleCaption[0], QStringLiteral("创世记1章1－31节"));

    f.show(0, 0, 4, 34, 1, 12); // Deuteronomy 34, last chapter of the category
    // Deuteronomy is the last book of category 0, so the step must change category, book and
    // chapter together; the step back must undo all three.
    f.groups.stepChapter(0, 1);
    f.groups.chooseWholeChapter(0);
    EXPECT_EQ(f.passage().titleCaption[0], QStringLiteral("约书亚记1章1－18节"));
    f.groups.stepChapter(0, -1);
    f.groups.chooseWholeChapter(0);
    EXPECT_EQ(f.passage().titleCaption[0], QStringLiteral("申命记34章1－12节"));

    f.show(0, 0, 0, 1, 1); // Genesis 1: one step back is Revelation 22
    f.groups.stepChapter(0, -1);
    // Only category, book and chapter are set, the last as index 21 for chapter 22: a step alone
    // chooses no verse.
    EXPECT_EQ(f.groups.placeOf(0), GroupPlace({ 7, 8, 21 }));
}

// While locked every change is refused, whoever asks; the lock's holder steps on.
TEST(VerseGroups, LockedGroupsRefuseEveryChangeButTheHolders)
{
    PassageFixture f;
    f.show(0, 2, 1, 23, 1, 6); // Psalm 23
    f.show(1, 5, 3, 3, 16);
    f.groups.setLocked(true);
    const GroupPlace before = f.groups.placeOf(0);
    const int shows = f.showCount;
    // Each call must return false and also leave place, shown groups and show count as they were,
    // which the checks after the calls compare.
    EXPECT_FALSE(f.groups.choose(0, VerseGroups::LastVerse, 2));
    EXPECT_FALSE(f.groups.chooseInList(VerseGroups::Category, 1));
    EXPECT_FALSE(f.groups.select(0, { 0, 0, 0, 0 }));
    EXPECT_FALSE(f.groups.show(2, { 0, 0, 0, 0 }));
    EXPECT_FALSE(f.groups.setShown(1, false));
    EXPECT_FALSE(f.groups.hideAll());
    EXPECT_FALSE(f.groups.showOnly(1));
    EXPECT_FALSE(f.groups.stepChapter(0, 1));
    f.groups.numberClicked(2); // makes group 2 current, but cannot show it
    EXPECT_EQ(f.groups.curGroup(), 2);
    EXPECT_FALSE(f.groups.isShown(2));
    EXPECT_EQ(f.groups.placeOf(0), before);
    EXPECT_TRUE(f.groups.isShown(0) && f.groups.isShown(1));
    EXPECT_EQ(f.showCount, shows);

    {
        // The permission lasts as long as this object, so it needs a name and a block of its own;
        // an unnamed temporary would end with its statement. The groups stay locked throughout,
        // and the same kind of change is refused again after the block.
        const VerseGroups::HolderStep step(f.groups);
        EXPECT_TRUE(f.groups.stepChapter(0, 1));
        EXPECT_TRUE(f.groups.chooseWholeChapter(0));
    }
    EXPECT_EQ(f.passage().titleCaption[0], QStringLiteral("诗篇24篇1－10节"));
    EXPECT_FALSE(f.groups.choose(0, VerseGroups::LastVerse, 2));
    f.groups.setLocked(false);
    EXPECT_TRUE(f.groups.choose(0, VerseGroups::LastVerse, 2));
}

TEST(VerseGroups, NumberLabelMakesCurrentAndShowsTheGroup)
{
    PassageFixture f;
    f.show(2, 5, 3, 3, 16);
    // Hiding removes the title but keeps the group's choices, so the click below can bring the
    // passage back without choosing again.
    f.groups.setShown(2, false);
    EXPECT_EQ(f.passage().titleCount, 0);
    f.groups.numberClicked(2);
    EXPECT_EQ(f.groups.curGroup(), 2);
    EXPECT_TRUE(std::as_const(f.groups).group(2).Checkzj.isChecked());
    EXPECT_EQ(f.passage().titleCount, 1);
}
