/*
 * Makes choices in the verse groups and reads the Passage that the controller builds from them; no
 * separate call to show it is needed. Captions, verse texts and verse numbers are indexed by title
 * slot, while references, first rows and sound times are indexed by group. The two differ once a
 * group is hidden or left unused, as when group 3 alone fills slot 0.
 */
#include "PassageFixture.h"

// Titles, references and copy texts for the kinds of passage the operator chooses.
TEST(ShowPassage, TextFormats)
{
    struct Case {
        const char *name;
        // Category and book are list positions from 0, chapter and verses are numbers from 1. A
        // last verse of 0 means a single verse, which show() turns into an end choice of -1.
        int category, bookPos, chapter, first, last;
        const char *title, *ref, *copyStart;
    };
    const Case cases[] = {
        { "single verse", 0, 0, 1, 1, 0, "创世记1章1节", "【创1:1】", "【创1章】1起初，　神创造天地。" },
        { "range", 0, 0, 1, 1, 2, "创世记1章1－2节", "【创1:1-2】", "【创1:1-2】1起初，　神创造天地。2地是" },
        { "psalm range", 2, 1, 23, 1, 6, "诗篇23篇1－6节", "【诗23:1-6】", "【诗23:1-6】1（大卫的诗。）" },
        { "psalm verse", 2, 1, 117, 2, 0, "诗篇117篇2节", "【诗117:2】", "【诗117篇】2因为" },
        { "one-chapter book", 7, 7, 1, 3, 0, "犹大书3节", "【犹3】", "【犹1章】3亲爱的弟兄啊" },
        { "one-chapter range", 7, 6, 1, 14, 15, "约翰三书14－15节", "【约三14-15】", "【约三14-15】14但盼望" },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        PassageFixture f;
        f.show(0, c.category, c.bookPos, c.chapter, c.first, c.last);
        const Passage &p = f.passage();
        ASSERT_EQ(p.titleCount, 1);
        EXPECT_EQ(p.titleCaption[0], QString::fromUtf8(c.title));
        EXPECT_EQ(p.groupRef[0], QString::fromUtf8(c.ref));
        EXPECT_TRUE(p.groupCopyText[0].startsWith(QString::fromUtf8(c.copyStart))) << p.groupCopyText[0].toStdString();
        // Both copy forms begin with the same bracketed reference; in the line form a line break
        // follows it, as in 【创1:1-2】 and then CR LF.
        EXPECT_TRUE(p.groupCopyLines[0].startsWith(
            p.groupCopyText[0].left(p.groupCopyText[0].indexOf(QStringLiteral("】")) + 1) + QStringLiteral("\r\n")));
        EXPECT_TRUE(p.groupCopyLines[0].endsWith(QStringLiteral("\r\n")));
        const int verses = c.last ? c.last - c.first + 1 : 1;
        // This is an index, not a count: verses 14 to 15 give 1.
        EXPECT_EQ(p.titleLastIndex[0], verses - 1);
        EXPECT_EQ(int(p.verseText[0].size()), verses);
        EXPECT_EQ(p.verseNumText[0].front(), QString::number(c.first));
        // Each verse takes one cell more than its text, so 10 characters count as 11 and an empty
        // verse still counts as 1.
        int cells = 0;
        for (const QString &text : p.verseText[0])
            cells += int(text.size()) + 1;
        EXPECT_EQ(p.titleTextLen[0], cells);
    }
}

TEST(ShowPassage, GroupsTakeTitleSlotsInOrder)
{
    PassageFixture f;
    f.show(0, 0, 0, 1, 1, 3);
    f.show(1, 5, 3, 3, 16);
    f.show(2, 2, 1, 23, 1, 6);
    f.groups.setShown(1, false);
    // A reference to the controller's own passage, so the checks after the later setShown() calls
    // see the updated values.
    const Passage &p = f.passage();
    ASSERT_EQ(p.titleCount, 2);
    // With group 1 hidden, groups 0 and 2 move up into slots 0 and 1. The two maps are inverses:
    // group 2 has slot 1, and slot 1 has group 2.
    EXPECT_EQ(p.titleOfGroup[2], 1);
    EXPECT_EQ(p.groupOfTitle[1], 2);
    EXPECT_FALSE(p.groupShown[1]);
    EXPECT_EQ(p.titleCaption[1], QStringLiteral("诗篇23篇1－6节"));
    EXPECT_TRUE(p.groupRef[1].isEmpty());

    for (int g : { 0, 2 })
        f.groups.setShown(g, false);
    EXPECT_EQ(p.titleCount, 0);
}

TEST(ShowPassage, LongestChapterAndItsTimingSentinel)
{
    PassageFixture f;
    f.show(3, 2, 1, 119, 1, 176);
    const Passage &p = f.passage();
    ASSERT_EQ(p.verseText[0].size(), 176u);
    EXPECT_EQ(p.verseNumText[0][175], QStringLiteral("176"));
    // One entry more than there are verses; the extra one lies 100 after the start of the last
    // verse.
    ASSERT_EQ(p.verseSoundStart[3].size(), 177u);
    EXPECT_FLOAT_EQ(p.verseSoundStart[3][176], p.verseSoundStart[3][175] + 100.0f);
    // The serial counts from 1 and rows count from 0. Book 18 is Psalms, counted from 0.
    EXPECT_EQ(p.groupFirstRow[3], f.services.catalogue().serial(18, 119, 1) - 1);
    EXPECT_FALSE(p.groupHasAudio[3]); // no recording of this chapter in this folder
}

TEST(ShowPassage, MergedVerseShowsEmptyTextButKeepsItsNumber)
{
    PassageFixture f;
    // Numbers 1:20-21 are printed together; verse 21 is empty in the text.
    f.show(0, 0, 3, 1, 20, 21);
    const Passage &p = f.passage();
    // The empty verse keeps its place, so texts and numbers still match by index.
    ASSERT_EQ(p.verseText[0].size(), 2u);
    EXPECT_FALSE(p.verseText[0][0].isEmpty());
    EXPECT_TRUE(p.verseText[0][1].isEmpty());
    EXPECT_EQ(p.verseNumText[0][1], QStringLiteral("21"));
}
