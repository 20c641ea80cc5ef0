// Cutting verses into line pieces by the rules of Chinese typesetting.
#include "BibleChapters.h"
#include "LayoutFixture.h"

#include "display/LineBreaker.h"

namespace {

// One row of the table. The test hands `rules` to the layout settings and turns `marginRoom` into
// an inner width. `pieces` holds the captions expected over all verses in line order, and a verse
// with no text beside its number counts as an empty string.
struct Case {
    const char *name;
    QStringList verses;
    bool rules;
    bool marginRoom; // the right margin holds one more cell
    QStringList pieces;
};

// The fixture's grid: 10 cells per line; the first verse's number stands in cell 2, so
// its text has 8 cells on the first line.
const Case cases[] = {
    { "plain cutting when switched off", { "一二三四五六七八，九十" }, false, true, { "一二三四五六七八", "，九十" } },
    { "a closing mark hangs in the margin", { "一二三四五六七八，九十" }, true, true,
        { "一二三四五六七八，", "九十" } },
    { "without margin the last character goes down", { "一二三四五六七八，九十" }, true, false,
        { "一二三四五六七", "八，九十" } },
    { "two closing marks never hang", { "一二三四五六七八。」九" }, true, true, { "一二三四五六七", "八。」九" } },
    { "the second of two closing marks hangs", { "一二三四五六七。」九" }, true, true, { "一二三四五六七。」", "九" } },
    { "an opening mark at the end goes down", { "一二三四五六七「八九十」" }, true, true,
        { "一二三四五六七", "「八九十」" } },
    { "a pulled-down character takes its opening mark", { "一二三四五六「七」甲乙" }, true, false,
        { "一二三四五六", "「七」甲乙" } },
    { "the verse's last mark hangs, the next number starts a line", { "一二三四五六七八。", "天地" }, true, true,
        { "一二三四五六七八。", "天地" } },
    { "a number in the last cell takes a hanging mark", { "一二三四五六七", "，天地" }, true, true,
        { "一二三四五六七", "，", "天地" } },
    { "a number in the last cell goes down with its mark", { "一二三四五六七", "，天地" }, true, false,
        { "一二三四五六七", "，天地" } },
    { "a number before an opening mark ends its line", { "一二三四五六", "「天地」" }, true, true,
        { "一二三四五六", "", "「天地」" } },
};

} // namespace

// LayoutFixture already derives from ::testing::Test, so just the parameter interface is added;
// TestWithParam would bring in a second Test base.
class LineBreakingTest : public LayoutFixture, public ::testing::WithParamInterface<Case> { };

TEST_P(LineBreakingTest, CutsVersesIntoPieces)
{
    const Case &c = GetParam();
    settings.lineBreakRules = c.rules;
    // The grid ends at 100 + 2000 = 2100 twips and a cell is 200 wide: an inner width of 2400
    // leaves 300 for a hanging mark, 2200 leaves 100, which is too little.
    area.innerWidth = c.marginRoom ? 2400 : 2200;
    run(PassageBuilder().group(0, "t", c.verses).passage);
    QStringList pieces;
    // Lines and number labels count from 1, while `c.verses` counts from 0.
    for (int i = 1; i <= model.lineCount(); ++i)
        pieces << model.lines()[i].caption;
    EXPECT_EQ(pieces, c.pieces);
    // Every verse's text is still whole, and a line holds at most one cell beyond the grid.
    for (int n = 1; n <= model.numCount(); ++n)
        EXPECT_EQ(textOfLabel(n), c.verses[n - 1]);
    for (int i = 1; i <= model.lineCount(); ++i)
        EXPECT_LE(model.lines()[i].left + model.lines()[i].width, 100 + 11 * 200);
}

// gtest does not accept spaces or punctuation in test names, so the index stands in for the
// descriptive case name.
INSTANTIATE_TEST_SUITE_P(Table, LineBreakingTest, ::testing::ValuesIn(cases),
    [](const auto &info) { return "case" + std::to_string(info.index); });

TEST_F(LayoutFixture, HangingMarkStandsAfterTheLastCell)
{
    settings.lineBreakRules = true;
    area.innerWidth = 2400;
    run(PassageBuilder().group(0, "t", { "一二三四五六七八，九十" }).passage);
    // The text starts in the third cell at 500 twips; nine characters of 200 end at 2300, one cell
    // past the grid. The next line has no number before it and starts at the left margin.
    EXPECT_DOUBLE_EQ(model.lines()[1].left + model.lines()[1].width, 100 + 11 * 200);
    EXPECT_EQ(model.lines()[2].left, 100);
    EXPECT_EQ(model.lines()[2].top, model.lines()[1].top + 300);
}

// At three display widths, with the automatic size: no piece starts a line with a closing
// mark, none ends a line with an opening mark, and the chosen size fits the text area.
TEST_F(LayoutFixture, WholeBibleKeepsTheRulesAndTheAutomaticSizeFits)
{
    const std::vector<BibleChapter> bible = wholeBible();
    ASSERT_EQ(bible.size(), 1189u);
    settings.lineBreakRules = true;
    settings.sizeIndex = 0;
    for (const double width : { 6400.0, 9600.0, 19200.0 }) {
        area.displayWidth = area.innerWidth = width;
        area.displayHeight = area.innerHeight = width * 0.5625;
        // With no left margin, a piece whose left is 0 starts a row, which the closing-mark check
        // relies on.
        area.leftMargin = area.topMargin = 0;
        // The 4 percent left free gives marks room to hang: 256 twips at a width of 6400.
        area.textWidth = width * 0.96;
        area.textHeight = area.displayHeight;
        int hung = 0;
        for (size_t c = 0; c < bible.size(); ++c) {
            const LayoutResult result = run(PassageBuilder().group(0, "t", bible[c].verses).passage);
            ASSERT_TRUE(result.laidOut);
            // A cell is as wide as the font size, at 20 twips per point: 10 points give 200.
            const double gridEnd = result.perLine * (result.fontSize * 20.0);
            for (int i = 1; i <= model.lineCount(); ++i) {
                const DisplayLabel &piece = model.lines()[i];
                // An empty piece has no first or last character to look at.
                if (piece.caption.isEmpty())
                    continue;
                if (piece.left == 0) {
                    ASSERT_FALSE(LineBreaker::isClosingMark(piece.caption.front()))
                        << "chapter " << c << " width " << width << ": " << piece.caption.toStdString();
                }
                // If the next piece has the same top, the row goes on after this one, so an
                // opening mark here would not end it.
                const bool lastOfVerse = i == model.lineCount() || model.lines()[i + 1].top == piece.top;
                if (piece.left + piece.width >= gridEnd - 1 && !lastOfVerse) {
                    ASSERT_FALSE(LineBreaker::isOpeningMark(piece.caption.back()))
                        << "chapter " << c << " width " << width << ": " << piece.caption.toStdString();
                }
                hung += piece.left + piece.width > gridEnd + 1 ? 1 : 0;
            }
            // Chapters laid out at 6 points or less are not held to the text area's height.
            if (result.fontSize > 6) {
                ASSERT_LE(model.lines()[model.lineCount()].bottom(), area.topMargin + area.textHeight)
                    << "chapter " << c << " width " << width;
            }
        }
        // Without a single hanging mark the rules would pass untested at this width.
        EXPECT_GT(hung, 0) << width;
    }
}
