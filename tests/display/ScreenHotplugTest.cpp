// The projector unplugged and plugged back, on a real X server with two screens
// (scripts/two-screens). Runs its own server; skipped (exit 77) when none can start.
#include "app/AppCore.h"
#include "app/AppServices.h"
#include "app/MainWindow.h"
#include "display/MirrorWindow.h"
#include "display/SecondScreen.h"
#include "display/WindowModeCommands.h"
#include "display/WindowModeView.h"
#include "display/WindowModes.h"
#include "platform/MessageBoxes.h"
#include "platform/Twips.h"
#include "support/TempProgramFolder.h"

#include <QAction>
#include <QApplication>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

std::string g_display;

bool tool(const std::string &command)
{
    const std::string line = std::string(SORVEL_TWO_SCREENS_TOOL) + " " + command + " " + g_display + " 2>/dev/null";
    return std::system(line.c_str()) == 0;
}

QScreen *screenNamed(const QString &name)
{
    for (QScreen *screen : QGuiApplication::screens()) {
        if (screen->name() == name)
            return screen;
    }
    return nullptr;
}

bool unplug()
{
    QSignalSpy removed(qApp, &QGuiApplication::screenRemoved);
    return tool("unplug") && (removed.count() > 0 || removed.wait(5000))
        && QTest::qWaitFor([] { return QGuiApplication::screens().size() == 1; });
}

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
    QTest::qWait(1000);
    for (QScreen *screen : QGuiApplication::screens())
        screen->grabWindow(0).save(dir + QStringLiteral("/%1-%2.png").arg(name, screen->name()));
}

struct Program {
    TempProgramFolder folder;
    AppServices services { folder.path() };
    AppCore core { services };
    MainWindow window { core };
    WindowModes &modes = core.windowModes();
    WindowModeCommands &commands = core.windowModeCommands();

    Program()
    {
        window.move(40, 40);
        window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
        core.fonts().Cbwfsize.choose(16); // large text: 36 points at the start-up size
        core.groups().select(0, { 2, 1, 22, 0, 5 });
    }
    MirrorWindow *mirror() { return window.windowModeView()->mirror(); }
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
    ASSERT_EQ(QGuiApplication::screens().size(), 2);
    program.commands.wdf9->trigger();
    ASSERT_NE(program.mirror(), nullptr);
    const QRect second = screenNamed(QStringLiteral("DUMMY1"))->geometry();
    EXPECT_TRUE(QTest::qWaitFor([&] { return program.mirror()->geometry() == second; }));
    EXPECT_NEAR(program.core.secondScreen().f9WidthRatio(),
        twips::fromPixels(1920) / program.modes.displaySize().width(), 1e-9);
    screenshot(QStringLiteral("mirror"));

    ASSERT_TRUE(unplug());
    QTest::qWait(100);
    EXPECT_FALSE(program.core.secondScreen().isOn());
    EXPECT_EQ(program.mirror(), nullptr);
    EXPECT_FALSE(program.commands.wdf9->isChecked());
    EXPECT_FALSE(program.commands.Mf9->isChecked());

    ASSERT_TRUE(plug());
    program.commands.Mf9->trigger();
    ASSERT_NE(program.mirror(), nullptr);
    EXPECT_TRUE(QTest::qWaitFor([&] { return program.mirror()->geometry() == second; }));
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
    ASSERT_TRUE(QTest::qWaitFor([&] { return program.window.geometry().left() > first.right(); }));

    program.mode(5);
    EXPECT_TRUE(QTest::qWaitFor([&] { return program.window.geometry() == second; }));
    EXPECT_NEAR(program.modes.fontScale(), twips::fromPixels(1920) / 6400, 0.01);
    screenshot(QStringLiteral("fullscreen"));

    ASSERT_TRUE(unplug());
    EXPECT_TRUE(QTest::qWaitFor([&] { return program.window.geometry() == first; }));
    EXPECT_EQ(program.modes.windowMode(), 5);
    EXPECT_NEAR(program.modes.displaySize().width(), twips::fromPixels(1280), 1);
    EXPECT_EQ(program.window.displayArea()->size(), first.size());

    ASSERT_TRUE(plug());
    program.mode(8);
    program.window.move(second.topLeft() + QPoint(100, 100));
    ASSERT_TRUE(QTest::qWaitFor([&] { return program.window.geometry().left() > first.right(); }));
    program.mode(5);
    EXPECT_TRUE(QTest::qWaitFor([&] { return program.window.geometry() == second; }));
    program.mode(8);
}

int main(int argc, char **argv)
{
    FILE *out = popen((std::string(SORVEL_TWO_SCREENS_TOOL) + " start 2>/dev/null").c_str(), "r");
    char line[64] = {};
    const bool started = out && fgets(line, sizeof line, out) && pclose(out) == 0;
    std::string display = line;
    if (!started || display.rfind("DISPLAY=", 0) != 0) {
        std::fprintf(stderr, "no two-screen X server (scripts/two-screens): skipped\n");
        return 77;
    }
    display = display.substr(8);
    display.erase(display.find_last_not_of("\n") + 1);
    g_display = display;
    setenv("DISPLAY", display.c_str(), 1);
    setenv("QT_QPA_PLATFORM", "xcb", 1);
    int result = 1;
    {
        QApplication app(argc, argv);
        // A real display: a box (the voiced edition's recordings notice) would wait for a click.
        messageboxes::answerEveryBox(true);
        ::testing::InitGoogleTest(&argc, argv);
        result = RUN_ALL_TESTS();
    }
    tool("stop");
    return result;
}
