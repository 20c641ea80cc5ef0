/*
 * Checks how a passage becomes placed titles, verse numbers and text pieces, and how fonts are
 * measured ahead of that. Most cases build a Passage, hand it to the fixture's run() and then read
 * positions from the shared model and line ranges from the shared state. Cells have a known size,
 * so coordinates can be worked out by hand: by default a row holds 10 cells of 200 by 300,
 * starting at left 100, top 50. Titles count from 0, numbers and text pieces from 1. The warm-up
 * case builds its own model and state and turns the event loop itself.
 */
#include "LayoutFixture.h"

#include "display/MetricsWarmUp.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <cmath>
#include <set>
#include <utility>
#include <vector>

namespace {

const QString twelve = QStringLiteral("一二三四五六七八九十甲乙");

// Numbers are right-aligned in their cell: their right edge is a cell boundary.
double rightEdge(const DisplayLabel &label)
{
    return label.left + label.width;
}

// Records every font and size measured.
class RecordingMetrics : public FixedCellMetrics {
public:
    QSizeF cell(const QString &family, double pointSize) override
    {
        measured.insert({ family, pointSize });
        return FixedCellMetrics::cell(family, pointSize);
    }
    QSizeF text(const QString &family, double pointSize, const QString &caption) override
    {
        measured.insert({ family, pointSize });
        return FixedCellMetrics::text(family, pointSize, caption);
    }
    // A set, so measuring a font again adds nothing and size() counts distinct fonts; sizes are
    // compared as exact doubles.
    std::set<std::pair<QString, double>> measured;
};

} // namespace

using DisplayLayoutTest = LayoutFixture;

// What the warm-up measures ahead is what layouts at the automatic size then measure.
TEST(MetricsWarmUp, MeasuresEveryFontTheAutomaticSizeMay)
{
    LayoutSettings settings;
    settings.sizeIndex = 0;
    settings.fontScale = 4.5; // full screen at 1920 pixels
    settings.verseFont = QStringLiteral("Verse");
    settings.titleFont = QStringLiteral("Title");
    settings.latinFont = QStringLiteral("Latin");
    TextArea area;
    area.displayWidth = area.innerWidth = 28800;
    area.displayHeight = area.innerHeight = 16200;
    area.textWidth = 27000;
    area.textHeight = 15000;
    std::set<std::pair<QString, double>> ahead;
    for (const DisplayLayout::MeasuredFont &font : DisplayLayout::automaticSizeFonts(settings))
        ahead.insert({ font.family, font.pointSize });

    // Passages from one short verse to a long chapter, so the sizes tried span the range.
    RecordingMetrics laidOut;
    LabelModel model;
    LayoutState state;
    Scrolling scrolling(model, state);
    DisplayLayout layout(model, state, laidOut, scrolling);
    for (int verses : { 1, 3, 12, 40, 176 })
        layout.PTsw(PassageBuilder().group(0, "t", syntheticVerses(verses, 30)).passage, area, settings, {});
    // Only one direction is checked: the list may hold fonts these layouts never tried, but a font
    // missing from it would be measured for the first time during a layout.
    for (const auto &[family, size] : laidOut.measured)
        EXPECT_TRUE(ahead.count({ family, size })) << family.toStdString() << " at " << size << " points";

    // The warm-up measures the whole list while the event loop turns, one font a turn,
    // and only once; what waits for it runs once it is through (at once when it is).
    RecordingMetrics warmed;
    MetricsWarmUp warmUp(warmed);
    std::vector<size_t> doneAfter;
    // Noting how many fonts were measured when the callback ran shows both that it ran once and
    // that it came after the last font.
    warmUp.measure(DisplayLayout::automaticSizeFonts(settings), [&] { doneAfter.push_back(warmed.measured.size()); });
    EXPECT_TRUE(warmed.measured.empty());
    QElapsedTimer timer;
    timer.start();
    while (!warmUp.done() && timer.elapsed() < 5000)
        QCoreApplication::processEvents();
    EXPECT_EQ(warmed.measured, ahead);
    EXPECT_EQ(doneAfter, std::vector<size_t>({ ahead.size() }));
    warmed.measured.clear();
    warmUp.measure(DisplayLayout::automaticSizeFonts(settings), [&] { doneAfter.push_back(0); });
    QCoreApplication::processEvents();
    EXPECT_TRUE(warmed.measured.empty());
    EXPECT_EQ(doneAfter, std::vector<size_t>({ ahead.size(), 0 }));

    // A new list before the first is through: only the last one waited for is told.
    RecordingMetrics other;
    MetricsWarmUp again(other);
    int first = 0;
    int second = 0;
    again.measure(DisplayLayout::automaticSizeFonts(settings), [&] { ++first; });
    settings.verseFont = QStringLiteral("Other");
    again.measure(DisplayLayout::automaticSizeFonts(settings), [&] { ++second; });
    timer.restart();
    while (!again.done() && timer.elapsed() < 5000)
        QCoreApplication::processEvents();
    // One more turn gives a callback of the replaced list the chance to show up before the counts
    // are read.
    QCoreApplication::processEvents();
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
}

TEST_F(DisplayLayoutTest, FirstNumberStandsInSecondCellAfterEachTitle)
{
    const Passage passage = PassageBuilder()
                                .group(0, "创世记1章1－2节", { twelve, "天地" })
                                .group(2, "出埃及记1章1节", { "起初" })
                                .passage;
    const LayoutResult result = run(passage);
    ASSERT_TRUE(result.laidOut);
    EXPECT_EQ(result.perLine, 10);
    EXPECT_EQ(result.lineHeight, 300);

    EXPECT_TRUE(model.titles()[0].visible);
    EXPECT_EQ(model.titles()[0].top, 50);
    EXPECT_EQ(model.titles()[0].left, 100);
    EXPECT_EQ(model.titles()[0].caption, "创世记1章1－2节");

    // Cell 1 is the indent and cell 2 the number, so text starts at 100 + 2 * 200 = 500 and 8
    // characters fill the row.
    EXPECT_EQ(model.numbers()[1].top, 350);
    EXPECT_DOUBLE_EQ(rightEdge(model.numbers()[1]), 100 + 2 * 200);
    EXPECT_EQ(model.lines()[1].caption, twelve.left(8));
    EXPECT_EQ(model.lines()[1].left, 500);
    EXPECT_EQ(model.lines()[2].caption, twelve.mid(8));
    EXPECT_EQ(model.lines()[2].left, 100);
    EXPECT_EQ(model.lines()[2].top, 650);
    // The last 4 characters take cells 1 to 4 of the second row, which puts the next number in
    // cell 5 and its text at 1100.
    EXPECT_DOUBLE_EQ(rightEdge(model.numbers()[2]), 100 + 5 * 200);
    EXPECT_EQ(model.lines()[3].left, 1100);

    // The second slot's title follows on the next line, its first number again in cell 2.
    EXPECT_EQ(model.titles()[1].top, 950);
    EXPECT_EQ(model.numbers()[3].top, 1250);
    EXPECT_DOUBLE_EQ(rightEdge(model.numbers()[3]), 500);
    // Titles are indexed in the order shown, so slot 2 is title 1 here, slot 1 being empty; verse
    // ranges keep the slot number as their first index and the verse's place, from 0, as their
    // second.
    EXPECT_EQ(state.titleLastLine[0], 3);
    EXPECT_EQ(state.titleLastLine[1], 4);
    EXPECT_EQ(state.verseFirstLine[2][0], 4);
    EXPECT_EQ(model.numCount(), 3);
    EXPECT_EQ(model.lineCount(), 4);
    EXPECT_FALSE(model.titles()[2].visible);
}

TEST_F(DisplayLayoutTest, NumberInLastCellIsFollowedByAnEmptyPiece)
{
    // Indent, number and 7 characters take 9 cells, so the second number lands in cell 10 with no
    // room for text after it.
    run(PassageBuilder().group(0, "t", { "一二三四五六七", "天地" }).passage);
    EXPECT_DOUBLE_EQ(rightEdge(model.numbers()[2]), 100 + 10 * 200);
    EXPECT_EQ(model.numbers()[2].top, 350);
    // The empty piece stays on the number's row, so the verse's range starts beside its number:
    // pieces 2 to 3.
    EXPECT_EQ(state.verseFirstLine[0][1], 2);
    EXPECT_EQ(state.verseLastLine[0][1], 3);
    EXPECT_TRUE(model.lines()[2].caption.isEmpty());
    EXPECT_EQ(model.lines()[2].top, 350);
    EXPECT_EQ(model.lines()[3].caption, "天地");
    EXPECT_EQ(model.lines()[3].left, 100);
    EXPECT_EQ(model.lines()[3].top, 650);
}

TEST_F(DisplayLayoutTest, VerseEndingAtLineEndStartsNextNumberOnNewLine)
{
    // 8 characters end exactly in cell 10. The next number takes cell 1 of the new row, without
    // the indent that follows a title.
    run(PassageBuilder().group(0, "t", { "一二三四五六七八", "天地" }).passage);
    EXPECT_EQ(model.lines()[1].caption, "一二三四五六七八");
    EXPECT_EQ(model.numbers()[2].top, 650);
    EXPECT_DOUBLE_EQ(rightEdge(model.numbers()[2]), 100 + 200);
    EXPECT_EQ(model.lines()[2].left, 300);
    EXPECT_EQ(model.lineCount(), 2);
}

TEST_F(DisplayLayoutTest, LineSpacingMultipliesTheCellHeight)
{
    // Each index step adds a tenth of the cell height in these cases: index 5 gives 300 * 1.5 =
    // 450.
    const struct {
        int spacingIndex;
        int lineHeight;
    } cases[] = { { 0, 300 }, { 5, 450 }, { 10, 600 } };
    for (const auto &c : cases) {
        settings.spacingIndex = c.spacingIndex;
        run(PassageBuilder().group(0, "t", { twelve }).passage);
        SCOPED_TRACE(c.spacingIndex);
        EXPECT_EQ(model.numbers()[1].top - model.titles()[0].top, c.lineHeight);
        EXPECT_EQ(model.lines()[2].top - model.lines()[1].top, c.lineHeight);
    }
}

TEST_F(DisplayLayoutTest, FixedSizeScalesWithFontScale)
{
    // Index 8 stands for 20 points, doubled by the scale to 40; index 3 stands for 10, halved to
    // 5, so the automatic size's floor of 6 does not hold for fixed sizes.
    const struct {
        int sizeIndex;
        double fontScale;
        int size;
    } cases[] = { { 16, 1.0, 36 }, { 8, 2.0, 40 }, { 1, 1.0, 6 }, { 3, 0.5, 5 } };
    area.textWidth = 20000;
    for (const auto &c : cases) {
        settings.sizeIndex = c.sizeIndex;
        settings.fontScale = c.fontScale;
        const LayoutResult result = run(PassageBuilder().group(0, "t", { twelve }).passage);
        SCOPED_TRACE(c.sizeIndex);
        EXPECT_EQ(result.fontSize, c.size);
        EXPECT_EQ(model.titles()[0].pointSize, c.size);
        EXPECT_EQ(model.lines()[1].pointSize, c.size);
        // Numbers are set 1.4 times smaller than the verse and not rounded: 36 gives about 25.7.
        EXPECT_DOUBLE_EQ(model.numbers()[1].pointSize, c.size / 1.4);
    }
}

TEST_F(DisplayLayoutTest, AutomaticSizeIsCappedAndFloored)
{
    settings.sizeIndex = 0;
    // The limits are 36 and 6 points times the font scale: at 1.5 the cap is 54, at 2.0 the floor
    // is 12. At 10 points a height of 900 holds the title and two rows of 300.
    const struct {
        double width, height;
        int verses, length;
        double fontScale;
        int size;
    } cases[] = {
        { 20000, 15000, 1, 4, 1.0, 36 }, // one short verse on a large display
        { 20000, 15000, 1, 4, 1.5, 54 }, { 2000, 1000, 50, 40, 1.0, 6 }, // far too long: stops at 6 and overflows
        // The first verse starts one cell in: indent, number and 18 characters are exactly
        // two lines of 10 cells; one character more needs a third line at 10 points.
        { 2000, 1000, 50, 40, 2.0, 12 }, { 2000, 900, 1, 18, 1.0, 10 }, { 2000, 900, 1, 19, 1.0, 9 },
        { 2000, 1800, 1, 18, 1.0, 10 }, // (with line spacing 2.0, below)
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " " << c.length << " @" << c.fontScale);
        area.textWidth = c.width;
        area.textHeight = c.height;
        settings.fontScale = c.fontScale;
        // The height of 1800 also selects line spacing 2.0: title and two rows of 600 fill it
        // exactly.
        settings.spacingIndex = c.height == 1800 ? 10 : 0;
        const LayoutResult result = run(PassageBuilder().group(0, "t", syntheticVerses(c.verses, c.length)).passage);
        EXPECT_EQ(result.fontSize, c.size);
        // The state keeps the size before scaling: 54 points at scale 1.5 is stored as 36.
        EXPECT_DOUBLE_EQ(state.autoFontSize, c.size / c.fontScale);
    }
    // The floor case really overflows the text area.
    area.textWidth = 2000;
    area.textHeight = 1000;
    settings.fontScale = 1.0;
    settings.spacingIndex = 0;
    run(PassageBuilder().group(0, "t", syntheticVerses(50, 40)).passage);
    EXPECT_GT(model.lines()[model.lineCount()].bottom(), area.topMargin + area.textHeight);
}

TEST_F(DisplayLayoutTest, KeepEndVisibleBringsLastLineToBottomEdge)
{
    const Passage longPassage = PassageBuilder().group(0, "t", syntheticVerses(40, 30)).passage;
    state.keepEndVisible = true;
    run(longPassage);
    EXPECT_DOUBLE_EQ(model.lines()[model.lineCount()].bottom(), area.topMargin + area.textHeight);
    // The request is used up once it has moved the passage; below, where nothing has to move, it
    // stays set.
    EXPECT_FALSE(state.keepEndVisible);

    // Already visible: nothing moves.
    state.keepEndVisible = true;
    run(PassageBuilder().group(0, "t", { twelve }).passage);
    EXPECT_EQ(model.titles()[0].top, area.topMargin);
    EXPECT_TRUE(state.keepEndVisible);
}

TEST_F(DisplayLayoutTest, TextAreaNarrowerThanACellTakesOneCellPerLine)
{
    for (double width : { 100.0, 0.0, -500.0 }) {
        area.textWidth = width;
        const LayoutResult result = run(PassageBuilder().group(0, "t", { "一二三" }).passage);
        SCOPED_TRACE(width);
        EXPECT_EQ(result.perLine, 1);
        // The number fills its row, leaving piece 1 empty; the three characters then take a row
        // each, pieces 2 to 4.
        ASSERT_EQ(model.lineCount(), 4);
        EXPECT_TRUE(model.lines()[1].caption.isEmpty());
        EXPECT_EQ(model.lines()[4].caption, "三");
        EXPECT_EQ(model.lines()[4].left, 100);
    }
}

TEST_F(DisplayLayoutTest, HugePassageKeepsFullBookkeeping)
{
    settings.sizeIndex = 16; // 36 points: 2 cells per line
    PassageBuilder builder;
    for (int g = 0; g < 4; ++g)
        builder.group(g, QString("第%1组").arg(g), syntheticVerses(176, 45 + g));
    const Passage &passage = builder.passage;
    run(passage);

    EXPECT_EQ(model.numCount(), 4 * 176);
    EXPECT_GT(model.lineCount(), 1600);
    // Labels run on from 1 through all four groups, while captions start again at 1 in each: the
    // second group's first verse is label 177 with caption 1.
    int n = 0;
    for (int t = 0; t < 4; ++t) {
        for (int k = 0; k < 176; ++k) {
            ++n;
            ASSERT_EQ(textOfLabel(n), passage.verseText[t][k]) << t << ":" << k;
            ASSERT_EQ(state.verseNumberLabel[t][k], n);
            ASSERT_EQ(state.verseFirstLine[t][k], state.labelFirstLine[n]);
            ASSERT_EQ(state.verseLastLine[t][k], state.labelLastLine[n]);
            ASSERT_EQ(model.numbers()[n].caption, QString::number(k + 1));
        }
    }

    // A smaller passage afterwards reuses the records and hides the rest.
    const size_t grown = model.lines().size();
    run(PassageBuilder().group(1, "t", { twelve }).passage);
    // The record list keeps its size, so lineCount(), not size(), says how many pieces are in use;
    // those past it must be hidden.
    EXPECT_EQ(model.lines().size(), grown);
    EXPECT_EQ(model.lineCount(), 7); // an empty piece after the number, then 6 x 2 cells
    EXPECT_FALSE(model.lines()[8].visible);
    EXPECT_FALSE(model.numbers()[2].visible);
    EXPECT_FALSE(model.titles()[1].visible);
}

TEST_F(DisplayLayoutTest, NothingShownLeavesLabelsAlone)
{
    run(PassageBuilder().group(0, "t", { twelve }).passage);
    // Hiding first shows that an empty passage neither changes the labels nor makes them visible
    // again.
    model.hidePassage();
    const quint64 revision = model.revision();
    const LayoutResult result = run(Passage {});
    EXPECT_FALSE(result.laidOut);
    EXPECT_EQ(model.revision(), revision);
    EXPECT_FALSE(model.titles()[0].visible);
}

TEST_F(DisplayLayoutTest, HandHighlightRestoreIsRequestedOnlyWhenIdle)
{
    const Passage passage = PassageBuilder().group(0, "t", { twelve }).passage;
    // A restore needs manualLrc and keepManualLrc set and t1Running clear; each later case breaks
    // just one of these.
    const struct {
        bool t1, manual, keep, restore;
    } cases[] = { { false, true, true, true }, { true, true, true, false }, { false, false, true, false },
        { false, true, false, false } };
    for (const auto &c : cases) {
        reading.t1Running = c.t1;
        reading.manualLrc = c.manual;
        reading.keepManualLrc = c.keep;
        EXPECT_EQ(run(passage).startHandLrcRestore, c.restore);
    }
}
