// The projector unplugged and plugged back, and the transparent mode without a
// compositing manager, on a real X server with two screens (scripts/two-screens). Runs
// its own server; skipped (exit 77) when none can start.
#include "ShownWindow.h"

#include "app/AppCore.h"
#include "app/AppServices.h"
#include "app/MainWindow.h"
#include "display/MirrorWindow.h"
#include "display/SecondScreen.h"
#include "display/WindowModeCommands.h"
#include "display/WindowModeView.h"
#include "display/WindowModes.h"
#include "platform/Compositor.h"
#include "platform/MessageBoxes.h"
#include "platform/OleColor.h"
#include "platform/Twips.h"
#include "support/TempProgramFolder.h"

#include <QAction>
#include <QApplication>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QtGui/qguiapplication_platform.h>

#include <gtest/gtest.h>
#include <xcb/xcb.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// Set by main() before the tests run; tool() appends it to each command, so the tool acts on the
// server this program started.
std::string g_display;

// Runs the script through the shell and waits for it. True only for exit status 0.
bool tool(const std::string &command)
{
    const std::string line = std::string(SORVEL_TWO_SCREENS_TOOL) + " " + command + " " + g_display + " 2>/dev/null";
    return std::system(line.c_str()) == 0;
}

// Returns nullptr when no connected screen has the name, so the tests first assert that two
// screens are present.
QScreen *screenNamed(const QString &name)
{
    for (QScreen *screen : QGuiApplication::screens()) {
        if (screen->name() == name)
            return screen;
    }
    return nullptr;
}

// The spy is created before the tool runs so that the signal cannot be missed. wait() only notices
// a new signal, hence the check of the count first. The last wait makes sure the application's own
// screen list has shrunk too.
bool unplug()
{
    QSignalSpy removed(qApp, &QGuiApplication::screenRemoved);
    return tool("unplug") && (removed.count() > 0 || removed.wait(5000))
        && QTest::qWaitFor([] { return QGuiApplication::screens().size() == 1; });
}

// Same order as unplug(): spy first, then the tool, then up to five seconds for Qt to report the
// screen.
bool plug()
{
    QSignalSpy added(qApp, &QGuiApplication::screenAdded);
    return tool("plug") && (added.count() > 0 || added.wait(5000));
}

// Saves what both screens show when SORVEL_SCREENSHOT_DIR is set.
void screenshot(const QString &name)
{
    const QString dir = qEnvironmentVariable("SORVEL_SCREENSHOT_DIR");
    if (dir.isEmpty())
        return;
    // Gives the windows time to be drawn before the screens are grabbed.
    QTest::qWait(1000);
    for (QScreen *screen : QGuiApplication::screens())
        screen->grabWindow(0).save(dir + QStringLiteral("/%1-%2.png").arg(name, screen->name()));
}

// The base class builds the core first, so the reference to its window modes can be bound here.
struct Program : ShownWindow {
    WindowModes &modes = core.windowModes();

    Program()
    {
        window.move(40, 40);
        // Tests that read pixels need a window the server has already shown.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
        core.fonts().Cbwfsize.choose(16); // large text: 36 points at the start-up size
    }
    // Switches mode through the menu action, as a user would, and returns once the change is no
    // longer pending. The extra 200 ms leaves time for the window system to follow. A timeout is
    // recorded as a failure but does not stop the test.
    void mode(int m)
    {
        commands.modeAction(m)->trigger();
        EXPECT_TRUE(QTest::qWaitFor([this] { return !modes.modeChangePending(); }));
        QTest::qWait(200);
    }
};

} // namespace

TEST(ScreenHotplug, MirrorOnTheSecondScreenClosesWhenItIsUnpluggedAndReturns)
{
    Program program;
    // The tests share one server, so this also relies on each test that unplugs the projector
    // plugging it back.
    ASSERT_EQ(QGuiApplication::screens().size(), 2);
    program.commands.wdf9->trigger();
    ASSERT_NE(program.mirror(), nullptr);
    // The rectangle is copied, not the screen pointer, because Qt deletes the QScreen when it is
    // unplugged. The same rectangle is used again after the replug.
    const QRect second = screenNamed(QStringLiteral("DUMMY1"))->geometry();
    EXPECT_TRUE(QTest::qWaitFor([&] { return program.mirror()->geometry() == second; }));
    // The ratio is the second screen's width, 1920 pixels in twips, over the width of the main
    // display.
    EXPECT_NEAR(program.core.secondScreen().f9WidthRatio(),
        twips::fromPixels(1920) / program.modes.displaySize().width(), 1e-9);
    screenshot(QStringLiteral("mirror"));

    ASSERT_TRUE(unplug());
    QTest::qWait(100);
    EXPECT_FALSE(program.core.secondScreen().isOn());
    EXPECT_EQ(program.mirror(), nullptr);
    // Both actions must lose their check mark, or the next trigger would switch the mirror off
    // instead of on.
    EXPECT_FALSE(program.commands.wdf9->isChecked());
    EXPECT_FALSE(program.commands.Mf9->isChecked());

    ASSERT_TRUE(plug());
    program.commands.Mf9->trigger();
    ASSERT_NE(program.mirror(), nullptr);
    EXPECT_TRUE(QTest::qWaitFor([&] { return program.mirror()->geometry() == second; }));
    // A second trigger of the same action closes the mirror.
    program.commands.Mf9->trigger();
    EXPECT_EQ(program.mirror(), nullptr);
}

TEST(ScreenHotplug, FullScreenOnTheProjectorFallsBackToTheRemainingScreen)
{
    Program program;
    ASSERT_EQ(QGuiApplication::screens().size(), 2);
    const QRect first = screenNamed(QStringLiteral("DUMMY0"))->geometry();
    const QRect second = screenNamed(QStringLiteral("DUMMY1"))->geometry();
    program.window.move(second.topLeft() + QPoint(100, 100));
    // The X server moves windows asynchronously. Full screen takes the screen the window is on, so
    // the move must have arrived before the mode changes.
    ASSERT_TRUE(QTest::qWaitFor([&] { return program.window.geometry().left() > first.right(); }));

    program.mode(5);
    EXPECT_TRUE(QTest::qWaitFor([&] { return program.window.geometry() == second; }));
    // At 15 twips a pixel this is 28800 / 6400 = 4.5.
    EXPECT_NEAR(program.modes.fontScale(), twips::fromPixels(1920) / 6400, 0.01);
    screenshot(QStringLiteral("fullscreen"));

    ASSERT_TRUE(unplug());
    EXPECT_TRUE(QTest::qWaitFor([&] { return program.window.geometry() == first; }));
    // The mode itself survives the unplugging; only the geometry and the sizes derived from it
    // follow the remaining screen.
    EXPECT_EQ(program.modes.windowMode(), 5);
    EXPECT_NEAR(program.modes.displaySize().width(), twips::fromPixels(1280), 1);
    EXPECT_EQ(program.window.displayArea()->size(), first.size());

    ASSERT_TRUE(plug());
    // Leaves full screen so that the window can be moved back to the projector.
    program.mode(8);
    program.window.move(second.topLeft() + QPoint(100, 100));
    ASSERT_TRUE(QTest::qWaitFor([&] { return program.window.geometry().left() > first.right(); }));
    program.mode(5);
    EXPECT_TRUE(QTest::qWaitFor([&] { return program.window.geometry() == second; }));
    program.mode(8);
}

namespace {

// Stands in for a compositing manager: owns the selection _NET_WM_CM_S0 while it lives.
class CompositorSelection {
public:
    CompositorSelection()
    {
        auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
        // The connection belongs to Qt, so the destructor must not close it.
        m_connection = x11->connection();
        const xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data;
        m_window = xcb_generate_id(m_connection);
        // The window is never mapped. It exists because a selection needs a window as its owner.
        xcb_create_window(m_connection, XCB_COPY_FROM_PARENT, m_window, screen->root, 0, 0, 1, 1, 0,
            XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0, nullptr);
        const char *name = "_NET_WM_CM_S0";
        // The 0 asks the server to create the atom if it does not exist yet. xcb allocates the
        // reply with malloc, and the caller frees it.
        xcb_intern_atom_reply_t *atom = xcb_intern_atom_reply(
            m_connection, xcb_intern_atom(m_connection, 0, uint16_t(std::strlen(name)), name), nullptr);
        m_atom = atom->atom;
        std::free(atom);
        xcb_set_selection_owner(m_connection, m_window, m_atom, XCB_CURRENT_TIME);
        // xcb buffers requests; the flush sends them now, so the ownership does not wait for later
        // traffic.
        xcb_flush(m_connection);
    }
    // Gives up the selection before its owner window goes, so that compositor::running() turns
    // false again once the object is destroyed.
    ~CompositorSelection()
    {
        xcb_set_selection_owner(m_connection, XCB_NONE, m_atom, XCB_CURRENT_TIME);
        xcb_destroy_window(m_connection, m_window);
        xcb_flush(m_connection);
    }

private:
    xcb_connection_t *m_connection = nullptr;
    xcb_window_t m_window = 0;
    xcb_atom_t m_atom = 0;
};

// Pixels of `colour` in a 20 x 20 patch of what the X server shows near the display's
// top-left corner (the top margin: no text there).
int serverPixelsOf(QWidget *display, QColor colour)
{
    // Leaves time for painting to reach the server. The count is out of 400 pixels, so the tests'
    // limit of 300 asks for more than three quarters of the patch.
    QTest::qWait(300);
    const QPoint corner = display->mapToGlobal(QPoint(8, 4));
    // Grabbing window 0 reads the root window, which holds what is really on the screen, not what
    // the widget believes it painted.
    const QImage patch = QGuiApplication::primaryScreen()->grabWindow(0, corner.x(), corner.y(), 20, 20).toImage();
    int n = 0;
    for (int y = 0; y < patch.height(); ++y)
        for (int x = 0; x < patch.width(); ++x)
            n += (patch.pixel(x, y) & 0xffffff) == (colour.rgb() & 0xffffff) ? 1 : 0;
    return n;
}

} // namespace

// Without a compositing manager see-through pixels would be black: F7 draws the window
// at 150/255 instead. Leaving F7 always gives back a window that paints, also after the
// see-through form (here with the manager's selection taken by the test).
TEST(TransparentMode, WithoutCompositorUsesOpacityAndLeavingPaints)
{
    Program program;
    const QColor background(0, 64, 128);
    program.services.settings().set(Settings::wbkcolor, toOleColor(background));
    program.core.passage().applySettings();
    QWidget *display = program.window.displayArea();
    // The first half is only meaningful if no manager owns the selection.
    ASSERT_FALSE(compositor::running());
    EXPECT_GT(serverPixelsOf(display, background), 300);

    program.mode(7);
    EXPECT_FALSE(program.window.testAttribute(Qt::WA_TranslucentBackground));
    EXPECT_NEAR(program.window.windowOpacity(), 150 / 255.0, 0.01);
    // Window opacity is a hint that only a compositing manager acts on, so the server still shows
    // the exact background colour.
    EXPECT_GT(serverPixelsOf(display, background), 300);
    program.mode(8);
    EXPECT_DOUBLE_EQ(program.window.windowOpacity(), 1.0);
    EXPECT_GT(serverPixelsOf(display, background), 300);

    {
        // The manager lives only inside this block: mode 7 is entered with it and left without it.
        CompositorSelection manager;
        ASSERT_TRUE(compositor::running());
        program.mode(7);
        EXPECT_TRUE(program.window.testAttribute(Qt::WA_TranslucentBackground));
        EXPECT_DOUBLE_EQ(program.window.windowOpacity(), 1.0);
    }
    ASSERT_FALSE(compositor::running());
    // The first pass leaves the see-through form for mode 8; the second goes on from 8 to 6. Both
    // must end in an opaque window that paints.
    for (const int mode : { 8, 6 }) {
        SCOPED_TRACE(mode);
        program.mode(mode);
        EXPECT_FALSE(program.window.testAttribute(Qt::WA_TranslucentBackground));
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&program.window));
        EXPECT_GT(serverPixelsOf(display, background), 300);
    }
    // A resize forces a fresh paint at a new size, which must still reach the screen.
    program.window.resize(program.window.size() + QSize(40, 30));
    EXPECT_GT(serverPixelsOf(display, background), 300);
    program.mode(8);
}

int main(int argc, char **argv)
{
    FILE *out = popen((std::string(SORVEL_TWO_SCREENS_TOOL) + " start 2>/dev/null").c_str(), "r");
    char line[64] = {};
    const bool started = out && fgets(line, sizeof line, out) && pclose(out) == 0;
    std::string display = line;
    // The tool's first output line must start with DISPLAY= and the tool must have exited with 0.
    if (!started || display.rfind("DISPLAY=", 0) != 0) {
        std::fprintf(stderr, "no two-screen X server (scripts/two-screens): skipped\n");
        return 77;
    }
    // Drops the eight characters of the prefix, then the line end: "DISPLAY=:5\n" becomes ":5".
    display = display.substr(8);
    display.erase(display.find_last_not_of("\n") + 1);
    g_display = display;
    // Qt reads both variables when the application object is built, so they must be set before it.
    setenv("DISPLAY", display.c_str(), 1);
    setenv("QT_QPA_PLATFORM", "xcb", 1);
    int result = 1;
    {
        // The inner scope destroys the application, and with it the connection, before the server
        // is stopped.
        QApplication app(argc, argv);
        // A real display: a box (the voiced edition's recordings notice) would wait for a click.
        messageboxes::answerEveryBox(true);
        ::testing::InitGoogleTest(&argc, argv);
        result = RUN_ALL_TESTS();
    }
    tool("stop");
    return result;
}
