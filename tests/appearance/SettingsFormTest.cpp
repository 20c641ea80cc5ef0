/*
 * Checks the arithmetic behind the settings dialog without any widget: margins in percent, the
 * miniature of the display, the banner strip and the scroll period. A form is built from Inputs
 * and then changed through setMargin, after which margins, texts and rectangles are read back. The
 * range rules in settingranges are also tested directly, because stored values pass through them
 * before a form sees them.
 */
#include "appearance/SettingsForm.h"

#include <gtest/gtest.h>

namespace {

using Margin = SettingsForm::Margin;

// With no arguments this gives zero margins on a 6400 x 4800 display, so each test states only
// what matters to it.
SettingsForm::Inputs inputs(settingranges::Margins margins = {}, double width = 6400, double height = 4800)
{
    SettingsForm::Inputs in;
    in.margins = margins;
    in.displayWidth = width;
    in.displayHeight = height;
    return in;
}

} // namespace

TEST(SettingsForm, PairLimitsMoveTheOtherBar)
{
    // Margins are listed as up, down, left, right. Left and right together may reach 33, top and
    // bottom 20 each. With left at 30, moving right to 10 leaves 33 - 10 = 23 for left: the bar
    // just moved wins.
    const struct {
        settingranges::Margins start;
        Margin moved;
        int value;
        settingranges::Margins expected;
    } cases[] = {
        { { 0, 0, 30, 0 }, Margin::Right, 10, { 0, 0, 23, 10 } }, // right accepted, left gives way
        { { 0, 0, 0, 30 }, Margin::Left, 10, { 0, 0, 10, 23 } },
        { { 0, 0, 20, 13 }, Margin::Left, 20, { 0, 0, 20, 13 } }, // exactly 33 is allowed
        { { 20, 0, 0, 0 }, Margin::Bottom, 20, { 20, 20, 0, 0 } }, // top + bottom 40: allowed
        { { 0, 0, 0, 0 }, Margin::Left, 50, { 0, 0, 33, 0 } }, // a bar keeps to its range
        { { 0, 0, 0, 0 }, Margin::Top, 21, { 20, 0, 0, 0 } },
    };
    for (const auto &c : cases) {
        SettingsForm form(inputs(c.start));
        form.setMargin(c.moved, c.value);
        const settingranges::Margins m = form.margins();
        EXPECT_EQ(m.up, c.expected.up);
        EXPECT_EQ(m.down, c.expected.down);
        EXPECT_EQ(m.left, c.expected.left);
        EXPECT_EQ(m.right, c.expected.right);
    }
    // The label of the bar that gave way must follow too, not only that of the bar that was moved.
    SettingsForm form(inputs({ 0, 0, 30, 0 }));
    form.setMargin(Margin::Right, 10);
    EXPECT_EQ(form.marginText(Margin::Left), QStringLiteral("23%"));
    EXPECT_EQ(form.marginText(Margin::Right), QStringLiteral("10%"));
}

TEST(SettingsForm, MiniatureKeepsTheDisplayProportions)
{
    // The miniature is the largest rectangle of the display's shape within 2800 x 2100. A 9600 x
    // 4800 display is limited by width, 4800 * 2800 / 9600 = 1400 high; a square one is limited by
    // height.
    const struct {
        double width, height;
        QSizeF miniature;
    } cases[] = {
        { 6400, 4800, { 2800, 2100 } },
        { 9600, 4800, { 2800, 1400 } },
        { 4800, 4800, { 2100, 2100 } },
    };
    for (const auto &c : cases) {
        SettingsForm form(inputs({ 10, 10, 10, 10 }, c.width, c.height));
        EXPECT_EQ(form.miniature(), c.miniature) << c.width << "x" << c.height;
        const QRectF text = form.textRect();
        EXPECT_DOUBLE_EQ(text.left(), c.miniature.width() * 0.1);
        EXPECT_DOUBLE_EQ(text.width(), c.miniature.width() * 0.8);
        EXPECT_DOUBLE_EQ(text.top(), c.miniature.height() * 0.1);
        EXPECT_DOUBLE_EQ(text.height(), c.miniature.height() * 0.8);
    }
}

TEST(SettingsForm, BannerStripIsLeftFreeAtOpeningNotWhileABarMoves)
{
    SettingsForm::Inputs in = inputs({ 20, 20, 0, 0 });
    in.banner.shown = true;
    in.banner.bandHeight = 480; // a tenth of the display area's height
    SettingsForm form(in);
    // Miniature 2800 x 2100: the strip is 210 high along the bottom.
    EXPECT_EQ(form.bannerRect(), QRectF(0, 1890, 2800, 210));
    EXPECT_TRUE(form.bannerShown());
    // At opening the percentages apply to the height above the strip, 2100 - 210 = 1890, so the
    // top margin is 378.
    EXPECT_DOUBLE_EQ(form.textRect().top(), 1890 * 0.2);
    EXPECT_DOUBLE_EQ(form.textRect().height(), 1890 * 0.6);

    // Top is set to the 20 it already had, yet the call still switches the text to the full height
    // of 2100, and the top margin becomes 420.
    form.setMargin(Margin::Top, 20);
    EXPECT_DOUBLE_EQ(form.textRect().top(), 2100 * 0.2);
    EXPECT_DOUBLE_EQ(form.textRect().height(), 2100 * 0.6);

    in.banner.shown = false;
    SettingsForm hidden(in);
    EXPECT_FALSE(hidden.bannerShown());
    EXPECT_DOUBLE_EQ(hidden.textRect().height(), 2100 * 0.6);
}

TEST(SettingsForm, PeriodGivesTheRateAndTheScrollInterval)
{
    // Every row fits an interval of v * v + 3 ms: 40 gives 1603. The rate is 1000 / interval cut,
    // not rounded, to one decimal: 1000 / 7 = 142.857 is shown as 142.8.
    const struct {
        int v;
        const char *rate;
        int interval;
    } cases[] = {
        { 40, "0.6次/秒", 1603 },
        { 2, "142.8次/秒", 7 },
        { 10, "9.7次/秒", 103 },
        { 7, "19.2次/秒", 52 },
    };
    for (const auto &c : cases) {
        EXPECT_EQ(SettingsForm::rateText(c.v, QStringLiteral("次/秒")), QString::fromUtf8(c.rate));
        EXPECT_EQ(SettingsForm::scrollInterval(c.v), c.interval);
    }
}

TEST(SettingsForm, StoredValuesOutOfRangeAreBroughtIntoThem)
{
    // No bar was moved here, so when a pair is too large the left value stays and the right one
    // gives way: 30 and 30 become 30 and 3.
    const struct {
        settingranges::Margins stored, expected;
    } cases[] = {
        { { -5, 50, 10, 10 }, { 0, 20, 10, 10 } },
        { { 0, 0, 30, 30 }, { 0, 0, 30, 3 } },
        { { 0, 0, 99, 0 }, { 0, 0, 33, 0 } },
    };
    for (const auto &c : cases) {
        const settingranges::Margins m = settingranges::clamped(c.stored);
        EXPECT_EQ(m.up, c.expected.up);
        EXPECT_EQ(m.down, c.expected.down);
        EXPECT_EQ(m.left, c.expected.left);
        EXPECT_EQ(m.right, c.expected.right);
    }
    EXPECT_EQ(settingranges::clampedPlaytime(1), 2);
    EXPECT_EQ(settingranges::clampedPlaytime(41), 40);
    EXPECT_EQ(settingranges::clampedPlaytime(25), 25);
}
