// The automatic size at the sizes a projector has: every chapter of the Bible, in the
// fonts the program is installed with, fits the text area whenever the size could be
// chosen (only a chapter too long even at the smallest size may run past the bottom).
#include "BibleChapters.h"
#include "PassageBuilder.h"

#include "display/DisplayLayout.h"
#include "display/LabelModel.h"
#include "display/LayoutState.h"
#include "display/QtCellMetrics.h"
#include "display/Scrolling.h"
#include "display/TextArea.h"
#include "platform/Twips.h"

#include <QFont>
#include <QFontInfo>

#include <gtest/gtest.h>

#include <string>

namespace {

struct SweepCase {
    const char *font;
    bool lineBreakRules;
};

// One family of each font package the installation brings.
const SweepCase sweepCases[] = {
    { "Noto Sans CJK SC", false },
    { "Noto Sans CJK SC", true },
    { "Noto Serif CJK SC", false },
    { "AR PL UKai CN", true },
    { "AR PL UMing CN", false },
    { "WenQuanYi Zen Hei", true },
};

// Display areas in pixels: the normal window's, then full screen on common projectors.
const QSize displays[] = { { 690, 436 }, { 800, 600 }, { 1280, 800 }, { 1920, 1080 }, { 3840, 2160 } };

// The margins and line spacing of a new installation.
constexpr MarginPercentages firstRunMargins { 5, 5, 3, 3 };
constexpr int firstRunSpacing = 3; // "1.3"

class AutomaticSizeSweep : public ::testing::TestWithParam<SweepCase> { };

} // namespace

TEST_P(AutomaticSizeSweep, EveryChapterFitsAtEveryDisplaySize)
{
    const SweepCase &c = GetParam();
    ASSERT_EQ(QFontInfo(QFont(QString::fromUtf8(c.font))).family(), QString::fromUtf8(c.font)) << "font not installed";
    static const std::vector<BibleChapter> bible = wholeBible();
    ASSERT_EQ(bible.size(), 1189u);

    LabelModel model;
    LayoutState state;
    QtCellMetrics metrics;
    Scrolling scrolling(model, state);
    DisplayLayout layout(model, state, metrics, scrolling);
    LayoutSettings settings;
    settings.verseFont = settings.titleFont = QString::fromUtf8(c.font);
    settings.spacingIndex = firstRunSpacing;
    settings.lineBreakRules = c.lineBreakRules;

    for (const QSize display : displays) {
        TextArea area;
        area.displayWidth = area.innerWidth = twips::fromPixels(display.width());
        area.displayHeight = area.innerHeight = twips::fromPixels(display.height());
        computeMargins(area, firstRunMargins, 0, false);
        settings.fontScale = area.displayWidth / 6400;
        const int smallest = qRound(6 * settings.fontScale);
        const double textBottom = area.topMargin + area.textHeight;
        int overflowing = 0;
        int atSmallest = 0;
        for (const BibleChapter &chapter : bible) {
            const QString title
                = QStringLiteral("%1 %2:1-%3").arg(chapter.book).arg(chapter.chapter).arg(chapter.verses.size());
            const LayoutResult result
                = layout.PTsw(PassageBuilder().group(0, title, chapter.verses).passage, area, settings, {});
            ASSERT_TRUE(result.laidOut);
            const double bottom = model.lines[model.lineCount].bottom();
            if (result.fontSize <= smallest) {
                ++atSmallest;
                continue;
            }
            if (bottom > textBottom && ++overflowing <= 5)
                ADD_FAILURE() << display.width() << "x" << display.height() << ": book " << chapter.book << " chapter "
                              << chapter.chapter << " at " << result.fontSize << " pt ends at " << bottom
                              << " twips, the text area at " << textBottom;
        }
        EXPECT_EQ(overflowing, 0) << display.width() << "x" << display.height();
        // The size never goes below 6 points x fontScale, so long chapters stay there and
        // are scrolled; the sweep must still have chosen a size for many of them.
        EXPECT_GT(int(bible.size()) - atSmallest, 100) << display.width() << "x" << display.height();
    }
}

INSTANTIATE_TEST_SUITE_P(ShippedFonts, AutomaticSizeSweep, ::testing::ValuesIn(sweepCases), [](const auto &info) {
    std::string name;
    for (const char *p = info.param.font; *p; ++p)
        if (std::isalnum(static_cast<unsigned char>(*p)))
            name += *p;
    return name + (info.param.lineBreakRules ? "_rules" : "_plain");
});
