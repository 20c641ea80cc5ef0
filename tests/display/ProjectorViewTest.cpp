// What the congregation sees: the mirror laid out for its own proportions, panels that
// float over the text legibly and only where the pointer is, the "界面" button.
#include "ShownWindow.h"

#include "appearance/FontChoices.h"
#include "appearance/PaletteView.h"
#include "appearance/StylePanel.h"
#include "appearance/TextStyle.h"
#include "canvas/PenCanvas.h"
#include "display/DisplayArea.h"
#include "display/GlyphCache.h"
#include "display/WindowModes.h"
#include "platform/ManualClock.h"
#include "platform/OleColor.h"
#include "platform/Twips.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

namespace {

DisplayArea *displayOf(ShownWindow &shown)
{
    return static_cast<DisplayArea *>(shown.window.displayArea());
}

// The mirror shown as a 1920 x 1080 window beside the normal window (display area about
// 424 x 320).
MirrorWindow *openMirror(ShownWindow &shown)
{
    shown.commands.wdf9->trigger();
    MirrorWindow *mirror = shown.mirror();
    if (mirror)
        mirror->resize(1920, 1080);
    return mirror;
}

} // namespace

// While the mirror is shown the passage is laid out for it: the mirror paints at scale
// 1, the display area shows the same layout at one smaller scale, letter-boxed.
TEST(MirrorLayout, OneUniformScaleMapsTheMirrorOntoTheDisplay)
{
    ShownWindow shown;
    DisplayArea *display = displayOf(shown);
    ASSERT_EQ(display->size(), QSize(424, 320));
    MirrorWindow *mirror = openMirror(shown);
    ASSERT_NE(mirror, nullptr);
    const TextArea &area = shown.core.passage().textArea();
    EXPECT_EQ(area.displayWidth, twips::fromPixels(1920));
    EXPECT_EQ(area.displayHeight, twips::fromPixels(1080));
    EXPECT_DOUBLE_EQ(mirror->layoutBox().scale, 1.0);

    const LetterBox box = display->layoutBox();
    EXPECT_NEAR(box.scale, 424.0 / 1920, 1e-9);
    EXPECT_NEAR(box.target.width(), 424, 1e-6);
    EXPECT_NEAR(box.target.height(), 1080 * 424.0 / 1920, 1e-6);
    EXPECT_NEAR(box.target.top(), (320 - box.target.height()) / 2, 1e-6);

    // The same text in the same places on both, one scale apart.
    const QColor background = shown.core.passage().labels().background();
    const QRect onMirror = inkBounds(mirror->grab().toImage(), background);
    const QImage operatorView = display->grab().toImage();
    // (Within the layout's rows: the bars' edge rows are not ink.)
    const QRect inner = box.target.toAlignedRect().adjusted(0, 1, 0, -1);
    const QRect onDisplay = inkBounds(operatorView.copy(inner), background);
    ASSERT_FALSE(onMirror.isEmpty());
    EXPECT_NEAR(onDisplay.left(), onMirror.left() * box.scale, 2);
    EXPECT_NEAR(onDisplay.top() + inner.top() - box.target.top(), onMirror.top() * box.scale, 2);
    EXPECT_NEAR(onDisplay.width(), onMirror.width() * box.scale, 3);

    // A stroke on the display's canvas over the layout stands at the same place of the
    // layout on the mirror; the bars are not part of the mirror's canvas.
    PenCanvas &canvas = shown.core.canvas();
    canvas.ToggleCanvas();
    canvas.SelectPenWidth(5); // 16 pixels
    const QPointF dot = box.target.center() + QPointF(box.target.width() / 4, 0);
    const QPointF dotTwips(twips::fromPixels(dot.x()), twips::fromPixels(dot.y()));
    canvas.press(dotTwips, Qt::LeftButton, {});
    canvas.move(dotTwips + QPointF(15, 0), Qt::LeftButton);
    canvas.release(dotTwips + QPointF(15, 0), Qt::LeftButton);
    ASSERT_TRUE(mirror->canvasShown());
    EXPECT_EQ(mirror->canvasCopy().size(), box.target.toAlignedRect().size());
    const QRect inkOnMirror = inkBounds(mirror->grab().toImage().copy(0, 0, 1920, 1080), Qt::black);
    ASSERT_FALSE(inkOnMirror.isEmpty());
    EXPECT_NEAR(inkOnMirror.center().x(), 1920 * 0.75, 8 / box.scale);
    EXPECT_NEAR(inkOnMirror.center().y(), 540, 8 / box.scale);
    canvas.ToggleCanvas();

    // Leaving the extended desktop lays the passage out for the display area again.
    shown.commands.wdf9->trigger();
    EXPECT_EQ(area.displayWidth, shown.core.windowModes().displaySize().width());
    EXPECT_DOUBLE_EQ(display->layoutBox().scale, 1.0);
}

// The display had the mirror's size when the mirror opened (full screen on a screen like
// the projector), so no new layout was needed; back in the normal window it shows the
// mirror's layout letter-boxed, whole, never cropped.
TEST(MirrorLayout, DisplayThatShrinksUnderAMirrorOfItsFormerSizeLetterBoxes)
{
    ShownWindow shown;
    DisplayArea *display = displayOf(shown);
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    const QSize opening(screen.width() * 2 / 3, screen.height() * 2 / 3);
    const QSizeF openingTwips(twips::fromPixels(opening.width()), twips::fromPixels(opening.height()));
    shown.second.setMainDisplay(openingTwips);
    shown.commands.wdf9->trigger();
    MirrorWindow *mirror = shown.mirror();
    ASSERT_NE(mirror, nullptr);
    ASSERT_EQ(mirror->size(), opening);
    shown.second.setMainDisplay(shown.core.windowModes().displaySize());

    const TextArea &area = shown.core.passage().textArea();
    EXPECT_EQ(area.displayWidth, openingTwips.width());
    const LetterBox box = display->layoutBox();
    EXPECT_NEAR(box.scale,
        std::min(double(display->width()) / opening.width(), double(display->height()) / opening.height()), 1e-9);
    // The whole passage, at the display's scale of the mirror's.
    const QColor background = shown.core.passage().labels().background();
    const QRect onMirror = inkBounds(mirror->grab().toImage(), background);
    // (Inside the bars' edge rows and columns, which are not ink.)
    const QRect inner = box.target.toAlignedRect().adjusted(1, 1, -1, -1);
    const QRect onDisplay = inkBounds(display->grab().toImage().copy(inner), background);
    ASSERT_FALSE(onMirror.isEmpty());
    EXPECT_NEAR(onDisplay.width(), onMirror.width() * box.scale, 3);
    EXPECT_NEAR(onDisplay.height(), onMirror.height() * box.scale, 3);
}

struct FillCase {
    const char *name;
    std::function<void(VerseGroups &)> choose;
};

class MirrorFills : public ::testing::TestWithParam<FillCase> { };

// A 4:3 display area and a 16:9 projector: the text spans the projector's width.
TEST_P(MirrorFills, InkedAreaSpansTheProjectorsWidth)
{
    ShownWindow shown;
    MirrorWindow *mirror = openMirror(shown);
    ASSERT_NE(mirror, nullptr);
    GetParam().choose(shown.core.groups());
    const QRect ink = inkBounds(mirror->grab().toImage(), shown.core.passage().labels().background());
    ASSERT_FALSE(ink.isEmpty());
    EXPECT_GE(ink.width(), 0.85 * 1920) << ink.left() << ".." << ink.right();
}

INSTANTIATE_TEST_SUITE_P(Passages, MirrorFills,
    ::testing::Values(FillCase { "Psalm119_1to8",
                          [](VerseGroups &g) {
                              g.select(0, { 2, 1, 118, 0, 7 });
                          } },
        FillCase { "John3_16",
            [](VerseGroups &g) {
                g.select(0, { 5, 3, 2, 15, 15 });
            } },
        FillCase { "FourGroups",
            [](VerseGroups &g) {
                g.select(0, { 0, 0, 0, 0, 2 }); // Genesis 1:1-3
                g.select(1, { 2, 1, 22, 0, 5 }); // Psalm 23:1-6
                g.select(2, { 5, 3, 2, 15, 17 }); // John 3:16-18
                g.select(3, { 6, 0, 7, 27, 29 }); // Romans 8:28-30
            } }),
    [](const auto &info) { return std::string(info.param.name); });

// A verse clicked on the operator's display is the verse lit on the mirror.
TEST(MirrorLayout, VerseClickedOnTheDisplayIsLitOnTheMirror)
{
    ShownWindow shown;
    shown.services.settings().set(Settings::handlrc, true);
    shown.core.groups().select(0, { 2, 1, 118, 0, 7 }); // Psalm 119:1-8
    MirrorWindow *mirror = openMirror(shown);
    ASSERT_NE(mirror, nullptr);
    DisplayArea *display = displayOf(shown);
    PassageController &passage = shown.core.passage();
    const LayoutState &state = passage.layoutState();
    const LabelModel &labels = passage.labels();

    const int clicked = state.verseFirstLine[0][2]; // verse 3
    const int other = state.verseFirstLine[0][5]; // verse 6
    const QRectF line = labels.lines()[clicked].rect();
    QTest::mouseClick(display, Qt::LeftButton, {}, display->layoutToPixels(line).center().toPoint());
    QTest::mouseMove(display, QPoint(200, 10)); // away again

    EXPECT_EQ(passage.follower().lrcLast(), state.verseNumberLabel[0][2]);
    const QColor lit = passage.highlightStyle().lrcColor;
    const QImage picture = mirror->grab().toImage();
    auto onMirror = [&](const DisplayLabel &label) {
        return mirror->layoutBox()
            .toSurface(QRectF(twips::toPixels(label.left), twips::toPixels(label.top), twips::toPixels(label.width),
                twips::toPixels(label.height)))
            .toAlignedRect();
    };
    EXPECT_GT(pixelsOf(picture, lit, onMirror(labels.lines()[clicked])), 100);
    EXPECT_EQ(pixelsOf(picture, lit, onMirror(labels.lines()[other])), 0);
}

namespace {

// Full screen with floating panels, over a passage in large white text on a colour no
// control uses.
struct FloatingWindow : ShownWindow {
    const QColor background { 0, 64, 128 };
    WindowModes &modes = core.windowModes();

    FloatingWindow()
    {
        services.settings().set(Settings::wbkcolor, toOleColor(background));
        core.passage().applySettings();
        core.groups().select(0, { 2, 1, 118, 0, 40 });
        modes.requestMode(5);
        modes.applyPendingMode();
    }
    QWidget *panel(const char *name) { return window.findChild<QWidget *>(QLatin1String(name)); }
    // The pointer at (x, y) pixels of the display; the panel slides in all the way.
    void pointAt(QPoint pixels)
    {
        window.ArrangePanels(twips::fromPixels(pixels.x()), twips::fromPixels(pixels.y()));
        while (modes.sliding())
            modes.TCshowTick();
    }
};

} // namespace

// P1, P2 and P3 paint their own background: no verse text or display colour shows
// through between their controls.
TEST(FloatingPanels, PaintTheirOwnBackground)
{
    FloatingWindow shown;
    const int h = shown.window.height();
    const QPoint zones[] = { { 30, h - 4 }, { 4, h / 2 }, { 4, h - 30 } };
    const char *names[] = { "P1", "P2", "P3" };
    for (int p = 0; p < 3; ++p) {
        SCOPED_TRACE(names[p]);
        shown.pointAt(zones[p]);
        QWidget *panel = shown.panel(names[p]);
        ASSERT_TRUE(panel && panel->isVisible());
        const QImage picture = shown.window.grab().toImage();
        const QRect rect = panel->geometry();
        EXPECT_GT(pixelsOf(picture, shown.background, shown.window.rect()), 1000); // the display around it
        EXPECT_EQ(pixelsOf(picture, shown.background, rect), 0);
        shown.modes.hideFloatingPanels();
    }
}

// The palette opened from P1 goes away with P1.
TEST(FloatingPanels, PaletteHidesWithP1)
{
    FloatingWindow shown;
    const int h = shown.window.height();
    shown.pointAt({ 30, h - 4 });
    ASSERT_TRUE(shown.panel("P1")->isVisible());
    shown.core.textStyle().OpenPalette(TextStyle::Target::Verse);
    ASSERT_TRUE(shown.window.palette()->isVisible());

    shown.pointAt({ shown.panel("P1")->width() + 40, h - 4 }); // right of P1
    EXPECT_FALSE(shown.panel("P1")->isVisible());
    EXPECT_FALSE(shown.window.palette()->isVisible());
    EXPECT_FALSE(shown.core.textStyle().paletteShown());
}

// The real window: the pointer that brings P3 in is over P3 once it stands.
TEST(FloatingPanels, PointerThatShowsAPanelIsOverIt)
{
    FloatingWindow shown;
    QWidget *display = shown.window.displayArea();
    const int h = display->height();
    QTest::mouseMove(display, QPoint(3, h - 20));
    while (shown.modes.sliding())
        shown.modes.TCshowTick();
    QWidget *p3 = shown.panel("P3");
    ASSERT_TRUE(p3->isVisible());
    EXPECT_TRUE(p3->geometry().contains(QPoint(3, h - 20)));
}

namespace {

const QSize displaySizes[] = { { 690, 436 }, { 800, 600 }, { 1280, 800 }, { 1920, 1080 }, { 3840, 2160 } };

} // namespace

// At every display size: wherever the pointer brings a panel in, it stands under the
// pointer, and the pointer keeps it there.
TEST(FloatingPanels, TriggerZonesStayWithinTheirPanels)
{
    for (const QSize pixels : displaySizes) {
        SCOPED_TRACE(std::to_string(pixels.width()) + "x" + std::to_string(pixels.height()));
        ManualClock clock;
        WindowModes modes(clock);
        const double w = twips::fromPixels(pixels.width()), h = twips::fromPixels(pixels.height());
        modes.setScreenSize({ w, h });
        modes.setFloatingPanels(true);
        modes.requestMode(5);
        clock.advance(1);
        std::vector<QPointF> points;
        for (double y = 15; y < h; y += 15)
            points.push_back({ 60, y });
        for (double x = 15; x < w; x += 15)
            points.push_back({ x, h - 60 });
        int shownCount = 0;
        int changes = 0;
        QObject::connect(&modes, &WindowModes::panelsChanged, [&changes] { ++changes; });
        for (const QPointF p : points) {
            changes = 0;
            modes.ArrangePanels(p.x(), p.y());
            const bool any = modes.anyPanelShown();
            // Nothing was shown before: a change is a panel coming in, and it stays.
            ASSERT_EQ(changes > 0, any) << "shown and hidden at once at " << p.x() << ", " << p.y();
            clock.advance(1000); // the slide ends
            modes.ArrangePanels(p.x(), p.y());
            for (WindowModes::Panel panel : { WindowModes::P1, WindowModes::P2, WindowModes::P3 }) {
                if (!modes.panel(panel).visible)
                    continue;
                ++shownCount;
                ASSERT_TRUE(modes.panel(panel).rect.contains(p))
                    << "panel " << panel << " at " << p.x() << ", " << p.y();
            }
            ASSERT_EQ(modes.anyPanelShown(), any) << p.x() << ", " << p.y();
            modes.hideFloatingPanels();
        }
        EXPECT_GT(shownCount, 0);
    }
    // 1920 x 1080: P3 (121 pixels high) comes in from its own top edge on, not at 880 or
    // 940 (that showed and hid it at once); P2 (320 high, centred) likewise.
    ManualClock clock;
    WindowModes modes(clock);
    modes.setScreenSize({ 28800, 16200 });
    modes.setFloatingPanels(true);
    modes.requestMode(5);
    clock.advance(1);
    struct Probe {
        int y;
        bool p2, p3;
    };
    for (const Probe probe : { Probe { 880, false, false }, Probe { 940, false, false }, Probe { 1000, false, true },
             Probe { 370, false, false }, Probe { 390, true, false }, Probe { 540, true, false },
             Probe { 710, false, false } }) {
        modes.ArrangePanels(60, twips::fromPixels(probe.y));
        EXPECT_EQ(modes.panel(WindowModes::P2).visible, probe.p2) << probe.y;
        EXPECT_EQ(modes.panel(WindowModes::P3).visible, probe.p3) << probe.y;
        modes.hideFloatingPanels();
    }
}

// "界面" on P1 opens the window-mode menu with the current mode's item disabled.
TEST(WindowModeMenu, CmdfullOpensTheMenu)
{
    ShownWindow shown;
    auto *button = shown.window.stylePanel()->findChild<QPushButton *>(QStringLiteral("cmdfull"));
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(button->isVisible());
    EXPECT_EQ(button->text(), QStringLiteral("界面"));
    EXPECT_EQ(button->toolTip(), QStringLiteral("窗口样式_F5-F8"));
    QTest::mouseClick(button, Qt::LeftButton);
    auto *menu = shown.window.findChild<QMenu *>(QStringLiteral("wd"));
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(QTest::qWaitFor([menu] { return menu->isVisible(); }, 1000));
    QStringList items;
    for (QAction *action : menu->actions())
        items << action->objectName() + (action->isEnabled() ? "" : "-");
    EXPECT_EQ(items, QStringList({ "wdf5", "wdf6", "wdf7", "wdf8-", "wdf9" }));
    menu->hide();
}

// A font the operator rests on in the open list is laid out and its glyphs filled before
// it is chosen: choosing it then paints the display without filling a glyph. Nothing
// shown changes while the operator only points.
TEST(FontLookahead, AFontRestedOnInTheListIsPaintedWithoutFilling)
{
    ShownWindow shown;
    DisplayArea *display = displayOf(shown);
    auto *box = shown.window.stylePanel()->findChild<QComboBox *>(QStringLiteral("Cbwfname"));
    ASSERT_NE(box, nullptr);
    ChoiceList &fonts = shown.core.fonts().Cbwfname;
    ASSERT_GE(fonts.count(), 2);
    ASSERT_EQ(fonts.index(), 0);
    const QImage before = display->grab().toImage();
    GlyphCache &glyphs = *GlyphCache::shared();
    const int fillsBefore = glyphs.fills();

    box->showPopup();
    QAbstractItemView *list = box->view();
    ASSERT_TRUE(QTest::qWaitFor([list] { return list->isVisible(); }, 1000));
    const QPoint second = list->visualRect(list->model()->index(1, 0)).center();
    QTest::mouseMove(list->viewport(), second);
    // Filled in the background once the pointer rests on the entry: wait until nothing
    // more has been filled for a while.
    int filled = fillsBefore;
    int quiet = 0;
    for (int i = 0; i < 500 && quiet < 20; ++i) {
        QTest::qWait(10);
        const int now = glyphs.fills();
        quiet = now > fillsBefore && now == filled ? quiet + 1 : 0;
        filled = now;
    }
    EXPECT_GE(quiet, 20);
    EXPECT_GT(filled, fillsBefore);
    EXPECT_EQ(fonts.index(), 0);
    EXPECT_EQ(display->grab().toImage(), before);

    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, second);
    EXPECT_EQ(fonts.index(), 1);
    display->grab();
    EXPECT_EQ(glyphs.fills(), filled);
}
