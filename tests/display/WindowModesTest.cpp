#include "display/WindowModes.h"
#include "app/AppCore.h"
#include "app/AppServices.h"
#include "display/SecondScreen.h"
#include "display/WindowModeCommands.h"
#include "platform/FontCatalog.h"
#include "platform/ManualClock.h"
#include "selection/GroupCommands.h"
#include "support/TempProgramFolder.h"

#include <QAction>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

// The core of a running program on a hand-driven clock, showing Psalm 23:1-6.
struct RunningProgram {
    TempProgramFolder folder;
    AppServices services { folder.path() };
    ManualClock clock;
    AppCore core { services, {}, clock };
    WindowModes &modes = core.windowModes();

    RunningProgram()
    {
        core.restore(fontcatalog::chineseFamilies());
        core.passage().setDisplaySize(6400, 4800, 6400, 4800);
        core.groups().choose(0, 2, 1, 22, 0, 5);
    }
    void key(int mode)
    {
        modes.requestMode(mode);
        clock.advance(1); // tfull
    }
};

} // namespace

// Full screen on a screen twice as wide as the start-up display: fonts and margins grow
// with it (the fixed size "20" lays out at 40 points), and the normal window gets back
// exactly what it had, with the panels docked beside the display.
TEST(WindowModes, FullScreenScalesAndNormalRestores)
{
    RunningProgram program;
    PassageController &passage = program.core.passage();
    program.services.settings().set(Settings::left, 5);
    program.core.fonts().Cbwfsize.choose(8); // "20"
    const TextArea before = passage.textArea();
    ASSERT_GT(passage.labels().lineCount, 0);
    EXPECT_DOUBLE_EQ(passage.labels().lines[1].pointSize, 20);

    program.modes.setScreenSize({ 12800, 9600 });
    program.key(5);
    EXPECT_EQ(program.modes.windowMode(), 5);
    EXPECT_DOUBLE_EQ(program.modes.fontScale(), 2.0);
    EXPECT_EQ(passage.textArea().displayWidth, 12800);
    EXPECT_DOUBLE_EQ(passage.textArea().leftMargin, before.leftMargin * 2);
    EXPECT_DOUBLE_EQ(passage.labels().lines[1].pointSize, 40);
    EXPECT_TRUE(program.modes.state().frameless && program.modes.state().topMost);
    EXPECT_FALSE(program.modes.state().panelsDocked);

    program.key(8);
    const TextArea after = passage.textArea();
    EXPECT_EQ(after.displayWidth, before.displayWidth);
    EXPECT_EQ(after.displayHeight, before.displayHeight);
    EXPECT_EQ(after.leftMargin, before.leftMargin);
    EXPECT_EQ(after.textWidth, before.textWidth);
    EXPECT_EQ(after.textHeight, before.textHeight);
    EXPECT_DOUBLE_EQ(program.modes.fontScale(), 1.0);
    EXPECT_DOUBLE_EQ(passage.labels().lines[1].pointSize, 20);
    EXPECT_EQ(program.modes.state().client, QSizeF(6400 + 3995, 4800 + 1740));
    EXPECT_TRUE(program.modes.panel(WindowModes::P2).visible);
    EXPECT_EQ(program.modes.panel(WindowModes::P2).rect, QRectF(6400, 0, 4115, 4800));
}

// The key of the current mode does nothing; the menu disables the current mode's item.
TEST(WindowModes, CurrentModeKeyDoesNothingAndItsItemIsDisabled)
{
    RunningProgram program;
    WindowModeCommands &commands = program.core.windowModeCommands();
    QSignalSpy applied(&program.modes, &WindowModes::modeApplied);
    for (int mode : { 5, 6, 7, 8 }) {
        SCOPED_TRACE(mode);
        program.key(mode);
        const int count = applied.count();
        EXPECT_FALSE(program.modes.requestMode(mode));
        program.clock.advance(10);
        EXPECT_EQ(applied.count(), count);
        commands.prepareModeMenu();
        for (int item = 5; item <= 8; ++item)
            EXPECT_EQ(commands.modeAction(item)->isEnabled(), item != mode);
    }
    // f5esc: full screen and normal in turn, from any mode.
    commands.f5esc->trigger();
    program.clock.advance(1);
    EXPECT_EQ(program.modes.windowMode(), 5);
    EXPECT_EQ(commands.f5esc->text(), QStringLiteral("正常窗口_F8"));
    commands.f5esc->trigger();
    program.clock.advance(1);
    EXPECT_EQ(program.modes.windowMode(), 8);
}

TEST(WindowModes, MinimumSizesOfHiddenAndNormalWindow)
{
    ManualClock clock;
    WindowModes modes(clock);
    struct Case {
        int mode;
        QSizeF asked, got;
        QSizeF display;
    } cases[] = {
        { 8, { 100, 100 }, { 10345, 5580 }, { 6350, 3840 } },
        { 8, { 20000, 9000 }, { 20000, 9000 }, { 20000 - 3995, 9000 - 1740 } },
        { 6, { 100, 100 }, { 6320, 3840 }, { 6320, 3840 } },
        { 6, { 9000, 7000 }, { 9000, 7000 }, { 9000, 7000 } },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.mode);
        modes.requestMode(c.mode);
        clock.advance(1);
        EXPECT_EQ(modes.userResized(c.asked), c.got);
        EXPECT_EQ(modes.displaySize(), c.display);
        EXPECT_EQ(modes.minimumClientSize(), c.mode == 6 ? QSizeF(6320, 3840) : QSizeF(10345, 5580));
    }
}

// Panels slide in from the display's edges outside the normal window, only with the
// setting on and never while the pen canvas is shown.
TEST(WindowModes, FloatingPanels)
{
    ManualClock clock;
    WindowModes modes(clock);
    for (WindowModes::Panel p : { WindowModes::P1, WindowModes::P2, WindowModes::P3 })
        EXPECT_TRUE(modes.panel(p).visible); // docked in the normal window at start-up
    modes.setScreenSize({ 19200, 10800 });
    modes.requestMode(5);
    clock.advance(1);
    const double h = 10800;
    const QPointF bottomLeft(1000, h - 60), leftMiddle(60, h / 2), leftLow(60, h * 0.9);

    for (QPointF p : { bottomLeft, leftMiddle, leftLow })
        modes.ArrangePanels(p.x(), p.y());
    EXPECT_FALSE(modes.anyPanelShown()); // setting off

    modes.setFloatingPanels(true);
    modes.setCanvasShown(true);
    modes.ArrangePanels(bottomLeft.x(), bottomLeft.y());
    EXPECT_FALSE(modes.anyPanelShown());
    modes.setCanvasShown(false);

    modes.ArrangePanels(bottomLeft.x(), bottomLeft.y());
    ASSERT_TRUE(modes.panel(WindowModes::P1).visible);
    EXPECT_EQ(modes.panel(WindowModes::P1).rect.top(), h); // just below the display
    clock.advance(200); // TCshow: 90 twips per 10 ms
    EXPECT_FALSE(modes.sliding());
    EXPECT_EQ(modes.panel(WindowModes::P1).rect.top(), h - 1570);
    modes.ArrangePanels(7000, h - 60); // right of P1
    EXPECT_FALSE(modes.panel(WindowModes::P1).visible);

    modes.ArrangePanels(leftMiddle.x(), leftMiddle.y());
    ASSERT_TRUE(modes.panel(WindowModes::P2).visible);
    EXPECT_EQ(modes.panel(WindowModes::P2).rect.left(), -4115);
    clock.advance(300);
    EXPECT_EQ(modes.panel(WindowModes::P2).rect.left(), 0);
    modes.ArrangePanels(5000, h / 2);
    EXPECT_FALSE(modes.panel(WindowModes::P2).visible);

    modes.ArrangePanels(leftLow.x(), leftLow.y());
    EXPECT_TRUE(modes.panel(WindowModes::P3).visible);
    modes.hideFloatingPanels(); // Esc
    EXPECT_FALSE(modes.anyPanelShown());
}

// Full screen: the pointer hides after 5 idle seconds unless a layer that needs it is
// shown; another program in front takes the top-most place away until the display is
// active again.
TEST(WindowModes, PointerHidingAndForeground)
{
    ManualClock clock;
    WindowModes modes(clock);
    QSignalSpy topMost(&modes, &WindowModes::topMostWanted);
    modes.foregroundChanged(false);
    EXPECT_EQ(topMost.count(), 0); // normal window: nothing to keep on top
    modes.requestMode(5);
    clock.advance(1);

    clock.advance(4000);
    EXPECT_FALSE(modes.pointerHidden());
    clock.advance(1000);
    EXPECT_TRUE(modes.pointerHidden());
    modes.pointerMoved();
    EXPECT_FALSE(modes.pointerHidden());
    modes.setPointerHidingBlocked(true);
    clock.advance(10000);
    EXPECT_FALSE(modes.pointerHidden());
    modes.setPointerHidingBlocked(false);
    modes.pointerMoved();
    clock.advance(5000);
    EXPECT_TRUE(modes.pointerHidden());
    modes.requestMode(8);
    clock.advance(1);
    EXPECT_FALSE(modes.pointerHidden());
    modes.requestMode(5);
    clock.advance(1);

    modes.foregroundChanged(false);
    modes.foregroundChanged(true);
    ASSERT_EQ(topMost.count(), 2);
    EXPECT_FALSE(topMost[0][0].toBool());
    EXPECT_TRUE(topMost[1][0].toBool());
}

// Mclear hides a shown passage; used again it shows the current group alone.
TEST(WindowModes, MclearTwice)
{
    RunningProgram program;
    PassageController &passage = program.core.passage();
    VerseGroups &groups = program.core.groups();
    groups.choose(1, 2, 1, 0, 0, 2);
    ASSERT_EQ(passage.passage().titleCount, 2);
    QAction *clear = program.core.groupCommands().clearDisplay;

    clear->trigger();
    EXPECT_EQ(passage.passage().titleCount, 0);
    for (int g = 0; g < 4; ++g)
        EXPECT_FALSE(groups.group(g).Checkzj.isChecked());

    clear->trigger();
    EXPECT_EQ(passage.passage().titleCount, 1);
    EXPECT_TRUE(groups.group(groups.curGroup()).Checkzj.isChecked());
}

TEST(SecondScreen, RatiosAndScreenChoice)
{
    // A mirror twice as wide and 1.5 times as high: while it is shown the passage is laid
    // out for it and the display area shows that layout at half size, letter-boxed.
    SecondScreen screen;
    QSignalSpy surfaces(&screen, &SecondScreen::layoutSurfaceChanged);
    screen.setMainDisplay({ 6400, 4800 });
    EXPECT_EQ(screen.layoutSurface(), QSizeF(6400, 4800));
    screen.ToggleSecondScreen();
    screen.setSizes({ 6400, 4800 }, { 12800, 7200 });
    EXPECT_DOUBLE_EQ(screen.f9WidthRatio(), 2.0);
    EXPECT_DOUBLE_EQ(screen.f9HeightRatio(), 1.5);
    EXPECT_EQ(screen.layoutSurface(), QSizeF(12800, 7200));
    EXPECT_DOUBLE_EQ(screen.scale().font, 1.0);
    const LetterBox onDisplay = screen.fitOn({ 6400, 4800 });
    EXPECT_DOUBLE_EQ(onDisplay.scale, 0.5);
    EXPECT_EQ(onDisplay.target, QRectF(0, 600, 6400, 3600));
    EXPECT_EQ(onDisplay.toSurface(QRectF(1000, 2000, 100, 100)), QRectF(500, 1600, 50, 50));
    // The main display changing size does not lay the passage out again while the mirror
    // holds the layout; leaving the mode gives the layout back to the display area.
    screen.setMainDisplay({ 9000, 6000 });
    screen.ToggleSecondScreen();
    EXPECT_EQ(screen.layoutSurface(), QSizeF(9000, 6000));
    ASSERT_EQ(surfaces.count(), 3);
    EXPECT_EQ(surfaces[1][0].toSizeF(), QSizeF(12800, 7200));

    QScreen *a = reinterpret_cast<QScreen *>(0x10), *b = reinterpret_cast<QScreen *>(0x20);
    EXPECT_EQ(SecondScreen::chooseScreen({ a, b }, a), b);
    EXPECT_EQ(SecondScreen::chooseScreen({ a, b }, b), a);
    EXPECT_EQ(SecondScreen::chooseScreen({ a }, a), nullptr);
}
