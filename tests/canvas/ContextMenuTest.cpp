/*
 * Checks the display's pop-up menu against a running program core. A test builds a Program,
 * changes its state through the core's commands or canvas, and then asks item() for a menu entry
 * by object name; item() updates the menu before it searches, so the answer reflects the latest
 * change. Captions, enabled and checked states are compared in a table of cases, and the remaining
 * tests check that the entries are the commands' own actions.
 */
#include "app/Edition.h"
#include "audio/TransportCommands.h"
#include "canvas/CanvasCommands.h"
#include "canvas/ContextMenuModel.h"
#include "canvas/ContextMenuView.h"
#include "display/WindowModes.h"
#include "support/RunningCore.h"

#include <QAction>
#include <QMenu>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>

namespace {

// The program's core with the display's pop-up menu built over a window.
struct Program : RunningCore {
    // The view is built over this window and the core's menu. Being declared last it is destroyed
    // first, while the window and the core in the base still exist.
    QWidget window;
    std::unique_ptr<ContextMenuView> view;

    explicit Program(bool traditional = false)
        : RunningCore(traditional)
        , view(std::make_unique<ContextMenuView>(core->displayMenu(), &window))
    {
    }

    // The item as the menu shows it after update(): the command itself, or a submenu's
    // action; null when the menu leaves it out now.
    QAction *item(const QString &name) const
    {
        view->update();
        // findChildren() goes down through the submenus but leaves out the menu it is called on,
        // so that one is added. Submenus are searched first and the top menu last.
        const QList<QMenu *> menus = view->menu()->findChildren<QMenu *>() << view->menu();
        for (QMenu *menu : menus)
            for (QAction *action : menu->actions())
                if (action->objectName() == name)
                    return action;
        return nullptr;
    }
};

// What one menu item must look like. A field left unset, or given as {}, is not checked, but the
// item itself must be in the menu.
struct Expect {
    const char *name;
    std::optional<const char *> caption = std::nullopt;
    std::optional<bool> enabled = std::nullopt;
    std::optional<bool> checked = std::nullopt;
};

// One state of the program: set brings a fresh core into it, and expect lists what the menu then
// shows.
struct Case {
    const char *what;
    std::function<void(AppCore &)> set;
    std::vector<Expect> expect;
};

const char *const copyItems[] = { "copyjw", "copyzj", "copyjwj", "copyjwjh" };
const char *const canvasItems[] = { "Pclear", "Peraser", "PenSize", "Pencolor", "Pbk" };

// Makes one entry for each name that checks the enabled state and nothing else. The array's length
// is deduced, so a name added to a list above is covered without further change.
template <size_t n> std::vector<Expect> all(const char *const (&names)[n], bool enabled)
{
    std::vector<Expect> out;
    for (const char *name : names)
        out.push_back({ name, std::nullopt, enabled });
    return out;
}

// Joins two lists without merging entries. An item may appear in both, as Pbk does in the first
// case: once for being disabled and once for its caption.
std::vector<Expect> operator+(std::vector<Expect> a, const std::vector<Expect> &b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

void showPsalm23(AppCore &core)
{
    core.groups().select(0, { 2, 1, 22, 0, 5 });
}

} // namespace

// The menu shows the commands' own captions and states, whatever changed them.
TEST(ContextMenu, EnablingAndCaptions)
{
    const std::vector<Case> cases = {
        { "start: nothing shown", [](AppCore &) {},
            all(copyItems, false) + all(canvasItems, false)
                + std::vector<Expect> { { "f5esc", "全屏显示_F5", true }, { "Mclear", "显示当前经文", false },
                    { "Pen", "打开画布_Ctrl+P", true }, { "Pbk", "白色画布_Ctrl+B" }, { "Peraser", "橡皮擦_E" },
                    { "Pred", "红_R", {}, true }, { "Pwhite", "白_W", {}, false }, { "P3", "3", {}, true },
                    { "P6", "16", {}, false }, { "Mspend4", "正常", {}, true }, { "Mf9", "扩展桌面_F9", true, false },
                    { "Mcopyabc", "复制", true } } },
        { "a passage shown", showPsalm23,
            all(copyItems, true) + std::vector<Expect> { { "Mclear", "不显示经文", true } } },
        { "full screen",
            [](AppCore &core) {
                core.windowModes().requestMode(5);
                core.windowModes().applyPendingMode();
            },
            { { "f5esc", "正常窗口_F8" } } },
        { "no passage, but the current group has a first verse",
            [](AppCore &core) {
                // Shown and then hidden, the passage leaves its verse behind in the current group.
                // That is why Mclear is enabled here with the same caption that is disabled at the
                // start.
                showPsalm23(core);
                core.groups().hideAll();
            },
            { { "Mclear", "显示当前经文", true } } },
        { "canvas over a passage",
            [](AppCore &core) {
                // The passage is still selected under the canvas, yet the copy items must be
                // disabled while the canvas covers it.
                showPsalm23(core);
                core.canvasCommands().Pen->trigger();
            },
            all(copyItems, false) + all(canvasItems, true)
                + std::vector<Expect> { { "Pen", "关闭画布_Ctrl+P", true } } },
        { "white canvas, erasing, green, widest",
            [](AppCore &core) {
                PenCanvas &canvas = core.canvas();
                canvas.ToggleCanvas();
                core.canvasCommands().changeCanvasColour();
                canvas.SelectPenColor(PenColour::Green);
                canvas.SelectPenWidth(5);
                // Last on purpose: choosing a colour ends the eraser, so an earlier toggle would
                // be undone. Green stays checked while erasing, because the pen keeps its colour.
                canvas.ToggleEraser();
            },
            { { "Pbk", "黑色画布_Ctrl+B" }, { "Peraser", "画笔_P" }, { "Pgreen", "绿_G", true, true },
                { "Pred", {}, {}, false }, { "P6", "16", true, true } } },
    };

    for (const Case &c : cases) {
        // A new program for each case keeps one case's passage, window mode or tool out of the
        // next.
        Program program;
        c.set(*program.core);
        for (const Expect &e : c.expect) {
            const QAction *item = program.item(QString::fromUtf8(e.name));
            // A missing item ends the whole test, since the checks below use the pointer.
            ASSERT_NE(item, nullptr) << c.what << ": " << e.name;
            if (e.caption) {
                EXPECT_EQ(item->text(), QString::fromUtf8(*e.caption)) << c.what << ": " << e.name;
            }
            if (e.enabled) {
                EXPECT_EQ(item->isEnabled(), *e.enabled) << c.what << ": " << e.name;
            }
            if (e.checked) {
                // An action that cannot be checked also reports itself as unchecked, so an
                // expected false would prove nothing without this.
                EXPECT_TRUE(item->isCheckable()) << c.what << ": " << e.name;
                EXPECT_EQ(item->isChecked(), *e.checked) << c.what << ": " << e.name;
            }
        }
    }
}

// The stop item shows only while a recording can be stopped; the reading speed cannot be
// chosen in the silent edition.
TEST(ContextMenu, StopShowsOnlyWhileUsable)
{
    Program program;
    TransportCommands &transport = program.core->transport();
    EXPECT_EQ(program.item(QStringLiteral("stop")), nullptr);
    transport.stop->setEnabled(true);
    QAction *stop = program.item(QStringLiteral("stop"));
    // Compares pointers: the menu holds the transport's own action, not a copy with the same text.
    ASSERT_EQ(stop, transport.stop);
    EXPECT_EQ(stop->text(), QStringLiteral("停止播放_End"));
    EXPECT_EQ(program.view->menu()->actions().first(), stop) << "stop stays at the top";
    transport.stop->setEnabled(false);
    EXPECT_EQ(program.item(QStringLiteral("stop")), nullptr);
    // The action is shared, so hiding it to get it out of the menu would hide it wherever else it
    // is used.
    EXPECT_TRUE(transport.stop->isVisible()) << "the command itself stays visible for the panel's button";

    // The expectation comes from the build's own constant, so the same check holds in either
    // edition.
    EXPECT_EQ(program.item(QStringLiteral("Mplayspend"))->isEnabled(), !edition::silentEdition);
}

TEST(ContextMenu, TraditionalCaptions)
{
    Program program(true);
    program.core->canvasCommands().Pen->trigger();
    EXPECT_EQ(program.item(QStringLiteral("Pen"))->text(), QStringLiteral("關閉畫布_Ctrl+P"));
    EXPECT_EQ(program.item(QStringLiteral("Pclear"))->text(), QStringLiteral("清除畫布_Ctrl+E"));
    // No passage is shown here, so the item offers to show one.
    EXPECT_EQ(program.item(QStringLiteral("Mclear"))->text(), QStringLiteral("顯示當前經文"));
}

// A chosen item is the command itself: it runs what the key runs.
TEST(ContextMenu, ItemsAreTheCommandsThemselves)
{
    Program program;
    CanvasCommands &commands = program.core->canvasCommands();
    PenCanvas &canvas = program.core->canvas();
    // Items are fetched anew for each step, so every trigger acts on the menu as it stands after
    // the one before. The eraser comes after the colour, which would otherwise end it.
    program.item(QStringLiteral("Pen"))->trigger();
    EXPECT_TRUE(canvas.shown());
    program.item(QStringLiteral("Pblue"))->trigger();
    program.item(QStringLiteral("P1"))->trigger();
    program.item(QStringLiteral("Peraser"))->trigger();
    EXPECT_EQ(canvas.penColour(), PenColour::Blue);
    // The names count from one and the indexes from zero: P1 gives index 0, as P6 goes with index
    // 5 in the table above.
    EXPECT_EQ(canvas.penWidthIndex(), 0);
    EXPECT_TRUE(canvas.erasing());
    EXPECT_EQ(program.item(QStringLiteral("Pblue")), commands.colourAction(PenColour::Blue));
    // The commands object is the parent, so Qt does not delete the action together with the menu
    // that shows it.
    EXPECT_EQ(program.item(QStringLiteral("Pblue"))->parent(), &commands);
    EXPECT_TRUE(program.view->submenu(QStringLiteral("Pencolor"))->actions().contains(commands.penColour[3]));

    // The canvas colour asks first; only the answer changes it.
    QString asked;
    // Stands in for the dialog: the question is recorded, and the later call to
    // changeCanvasColour() plays the part of a yes.
    QObject::connect(&commands, &CanvasCommands::canvasColourAsked,
        [&asked](const QString &, const QString &text) { asked = text; });
    program.item(QStringLiteral("Pbk"))->trigger();
    EXPECT_EQ(asked, QStringLiteral("更改画布颜色会清除画布上的内容，是否继续"));
    EXPECT_FALSE(canvas.canvasWhite());
    commands.changeCanvasColour();
    EXPECT_TRUE(canvas.canvasWhite());
    // The caption names the colour the item would switch to, so a white canvas offers black.
    EXPECT_EQ(program.item(QStringLiteral("Pbk"))->text(), QStringLiteral("黑色画布_Ctrl+B"));

    program.item(QStringLiteral("Pen"))->trigger();
    EXPECT_FALSE(canvas.shown());
    EXPECT_FALSE(program.item(QStringLiteral("Pencolor"))->isEnabled());
}
