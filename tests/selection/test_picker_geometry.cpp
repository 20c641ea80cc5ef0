#include "PickerFixture.h"

namespace {

constexpr double wide = FixedPickerMetrics::wide;

} // namespace

TEST(PickerGeometry, EachTestamentFillsTwoBookColumns)
{
    PickerFixture f;
    for (auto [offset, books, lastLeft, lastTop] :
        { std::tuple { 0, 39, 1320.0, 4535.0 }, { 39, 27, 1320.0, 1635.0 } }) {
        f.picker.escape();
        offset == 0 ? f.openOld() : f.openNew();
        const auto &items = f.geometry().column(PickerLevel::Book).items;
        ASSERT_EQ(int(items.size()), books);
        EXPECT_EQ(items.front().box.topLeft(), QPointF(120, 315));
        EXPECT_EQ(items.back().box.topLeft(), QPointF(lastLeft, lastTop));
        EXPECT_EQ(f.geometry().width(), 2400);
        EXPECT_EQ(items.front().number, f.services.catalogue().bookFullName[offset]);
    }
    // Joshua starts the histories: a category adds 100 to the 225 between names.
    f.picker.escape();
    f.openOld();
    EXPECT_EQ(f.item(PickerLevel::Book, 5).box.top(), 1215 + 325);
}

// Where the chapter column starts: at the top for 20 chapters or more, else centred on
// the book name and kept inside the panel.
TEST(PickerGeometry, ChapterColumnStartsAtTopOrCentredOnTheBook)
{
    PickerFixture f;
    const struct {
        int book;
        double firstTop;
    } cases[] = {
        { 0, 50 }, // Genesis, 50 chapters
        { 18, 50 }, // Psalms
        { 7, 1565 }, // Ruth, 4 chapters: 1990 + 45 - 4 x 235 / 2
        { 21, 50 }, // Song of Songs high in its column: raised to 50
        { 16, 2405 }, // Esther low in its column: lowered to 4800 - 10 x 235 - 45
        { 38, 3815 }, // Malachi, the last book
        { 40, 50 }, // Mark, 16 chapters near the top
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.book);
        c.book < 39 ? f.openOld() : f.openNew();
        if (f.geometry().bookOffset() != (c.book < 39 ? 0 : 39))
            f.picker.click(f.geometry().buttonSlot().center());
        f.click(PickerLevel::Book, c.book - f.geometry().bookOffset());
        const PickerColumn &chapters = f.geometry().column(PickerLevel::Chapter);
        ASSERT_TRUE(chapters.shown);
        EXPECT_EQ(chapters.items.front().box.top(), c.firstTop);
        EXPECT_LE(chapters.items.back().box.bottom(), PickerGeometry::height);
        EXPECT_EQ(chapters.left, f.item(PickerLevel::Book, c.book - f.geometry().bookOffset()).box.right());
        f.picker.escape();
    }
}

TEST(PickerGeometry, PsalmsNeedsEightChapterColumns)
{
    PickerFixture f;
    f.openOld();
    f.click(PickerLevel::Book, 18);
    const PickerColumn &chapters = f.geometry().column(PickerLevel::Chapter);
    ASSERT_EQ(chapters.items.size(), 150u);
    EXPECT_EQ(chapters.ownWidth, 600 + 7 * 500);
    EXPECT_EQ(f.geometry().width(), chapters.left + 4100);
    // Chapter 150 is the tenth of the eighth column; the pair right-aligned at 495: the
    // unit label is the number's width plus the unit's.
    const PickerItem &last = chapters.items.back();
    EXPECT_EQ(last.box.right(), chapters.left + 7 * 500 + 495);
    EXPECT_EQ(last.box.width(), 3 * FixedPickerMetrics::narrow + wide);
    EXPECT_EQ(last.box.top(), 50 + 9 * 235);
    EXPECT_EQ(last.numberBox.left(), last.box.left());
    EXPECT_EQ(last.unitBox.right(), last.box.right());

    // Psalm 119 has 176 verses: nine columns; the panel ends with the innermost column.
    f.click(PickerLevel::Chapter, 118);
    const PickerColumn &verses = f.geometry().column(PickerLevel::Verse);
    EXPECT_EQ(verses.left, chapters.items[118].box.right());
    EXPECT_EQ(verses.ownWidth, 600 + 8 * 500);
    EXPECT_EQ(f.geometry().width(), verses.left + verses.ownWidth);
}

// The last-verse column of a verse runs from the verse itself to the chapter's end.
TEST(PickerGeometry, LastVerseColumnStartsWithTheVerseAndCentresShortColumns)
{
    PickerFixture f;
    f.openNew();
    f.click(PickerLevel::Book, 3); // John
    f.click(PickerLevel::Chapter, 2); // chapter 3: 36 verses
    const struct {
        int verse;
        int items;
        double firstTop;
    } cases[] = {
        { 16, 21, 50 }, // more than 19: from the top
        { 34, 3, 50 + 13 * 235 + 45 - 352.5 }, // near the end: centred on verse 34
        { 36, 1, 50 + 15 * 235 + 45 - 117.5 },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.verse);
        f.click(PickerLevel::Chapter, 2); // chapter 3, 36 verses, without a last-verse column
        f.click(PickerLevel::Verse, c.verse - 1);
        const PickerColumn &last = f.geometry().column(PickerLevel::LastVerse);
        ASSERT_EQ(int(last.items.size()), c.items);
        EXPECT_EQ(last.items.front().number, QString::number(c.verse));
        EXPECT_EQ(last.items.back().number, QStringLiteral("36"));
        EXPECT_EQ(last.items.front().box.top(), c.firstTop);
        EXPECT_EQ(last.left, f.item(PickerLevel::Verse, c.verse - 1).box.right());
        EXPECT_EQ(last.ownWidth, c.items > 20 ? 880 + 680 : 880);
        // Arrow, number and unit never overlap.
        const PickerItem &first = last.items.front();
        EXPECT_LE(first.arrowBox.right(), first.numberBox.left());
        EXPECT_LE(first.numberBox.right(), first.unitBox.left());
    }
}

TEST(PickerGeometry, EmptyAreaClosesTheInnermostColumnAndShrinksThePanel)
{
    PickerFixture f;
    f.openNew();
    f.click(PickerLevel::Book, 3);
    const double chaptersRight = f.geometry().width();
    f.click(PickerLevel::Chapter, 2);
    f.click(PickerLevel::Verse, 15);
    const PickerGeometry &g = f.geometry();
    ASSERT_TRUE(g.isShown(PickerLevel::LastVerse));

    // Empty verse-column space closes the last-verse column, then the chapter column's
    // space the verse column, then the book panel's the chapter column.
    const QPointF emptyVerse(g.column(PickerLevel::Verse).left + 10, 4700);
    const QPointF emptyChapter(g.column(PickerLevel::Chapter).left + 10, 4700);
    f.picker.click(emptyVerse);
    EXPECT_FALSE(g.isShown(PickerLevel::LastVerse));
    EXPECT_EQ(g.highlight(PickerLevel::Verse), -1);
    EXPECT_TRUE(g.isShown(PickerLevel::Verse));
    f.picker.click(emptyChapter);
    EXPECT_FALSE(g.isShown(PickerLevel::Verse));
    EXPECT_EQ(g.width(), chaptersRight);
    f.picker.click({ 60, 4700 });
    EXPECT_FALSE(g.isShown(PickerLevel::Chapter));
    EXPECT_EQ(g.highlight(PickerLevel::Book), -1);
    EXPECT_EQ(g.width(), 2400);
    EXPECT_TRUE(f.picker.isVisible());
}

TEST(PickerGeometry, HeaderNamesOldLeftNewRightAndTheButtonSwitches)
{
    PickerFixture f;
    f.openOld();
    EXPECT_EQ(f.geometry().labelSlot().left(), 0);
    EXPECT_EQ(f.geometry().labelText(), QStringLiteral("旧约"));
    EXPECT_EQ(f.geometry().buttonText(), QStringLiteral("新约"));
    f.picker.click(f.geometry().buttonSlot().center());
    EXPECT_EQ(f.geometry().bookOffset(), 39);
    EXPECT_EQ(f.geometry().buttonSlot().left(), 0);
    EXPECT_EQ(f.geometry().labelText(), QStringLiteral("新约"));
    EXPECT_EQ(f.item(PickerLevel::Book, 0).number, QStringLiteral("马太福音"));
}
