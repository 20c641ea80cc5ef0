#include "canvas/ContextMenuModel.h"
#include "canvas/ContextMenuView.h"
#include "canvas/PenCanvas.h"
#include "data/Script.h"

#include <QAction>
#include <QMenu>
#include <QSignalSpy>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <optional>

namespace {

struct Expect {
    const char *name;
    std::optional<const char *> caption = std::nullopt;
    std::optional<bool> enabled = std::nullopt;
    std::optional<bool> visible = std::nullopt;
    std::optional<bool> checked = std::nullopt;
};

struct Case {
    const char *what;
    std::function<void(ContextMenuInputs &)> set;
    std::vector<Expect> expect;
};

const char *const copyItems[] = { "copyjw", "copyzj", "copyjwj", "copyjwjh" };
const char *const canvasItems[] = { "Pclear", "Peraser", "PenSize", "Pencolor", "Pbk" };

std::vector<Expect> all(const char *const (&names)[4], bool enabled)
{
    std::vector<Expect> out;
    for (const char *name : names)
        out.push_back({ name, std::nullopt, enabled });
    return out;
}

std::vector<Expect> canvas(bool enabled)
{
    std::vector<Expect> out;
    for (const char *name : canvasItems)
        out.push_back({ name, std::nullopt, enabled });
    return out;
}

std::vector<Expect> operator+(std::vector<Expect> a, const std::vector<Expect> &b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

} // namespace

TEST(ContextMenu, EnablingAndCaptions)
{
    const Script script(false);
    const std::vector<Case> cases = {
        { "start: nothing shown", [](ContextMenuInputs &) {},
            all(copyItems, false) + canvas(false)
                + std::vector<Expect> { { "stop", {}, {}, false }, { "f5esc", "全屏显示_F5", true },
                    { "Mclear", "显示当前经文", false }, { "Pen", "打开画布_Ctrl+P", true },
                    { "Pbk", "白色画布_Ctrl+B" }, { "Peraser", "橡皮擦_E" }, { "Pred", "红_R", {}, {}, true },
                    { "Pwhite", "白_W", {}, {}, false }, { "P3", "3", {}, {}, true }, { "P6", "16", {}, {}, false },
                    { "Mspend4", "正常", true, {}, true }, { "Mf9", "扩展桌面_F9", true, {}, false },
                    { "Mcopyabc", "复制", true } } },
        { "a passage playing in full screen",
            [](ContextMenuInputs &in) {
                in.passageShown = true;
                in.stopEnabled = true;
                in.windowMode = 5;
            },
            all(copyItems, true)
                + std::vector<Expect> { { "stop", "停止播放_End", {}, true }, { "f5esc", "正常窗口_F8" },
                    { "Mclear", "不显示经文", true } } },
        { "transparent mode is not full screen", [](ContextMenuInputs &in) { in.windowMode = 7; },
            { { "f5esc", "全屏显示_F5" } } },
        { "no passage, but the current group has a first verse",
            [](ContextMenuInputs &in) { in.currentGroupHasFirstVerse = true; },
            { { "Mclear", "显示当前经文", true } } },
        { "canvas over a passage",
            [](ContextMenuInputs &in) {
                in.passageShown = true;
                in.canvasShown = true;
            },
            all(copyItems, false) + canvas(true) + std::vector<Expect> { { "Pen", "关闭画布_Ctrl+P", true } } },
        { "white canvas, erasing, green, widest",
            [](ContextMenuInputs &in) {
                in.canvasShown = true;
                in.canvasWhite = true;
                in.erasing = true;
                in.penColour = PenColour::Green;
                in.penWidthIndex = 5;
            },
            { { "Pbk", "黑色画布_Ctrl+B" }, { "Peraser", "画笔_P" }, { "Pgreen", "绿_G", true, {}, true },
                { "Pred", {}, {}, {}, false }, { "P6", "16", true, {}, true } } },
        { "second screen on, silent edition, another rate",
            [](ContextMenuInputs &in) {
                in.secondScreenOn = true;
                in.silentEdition = true;
                in.speedIndex = 8;
            },
            { { "Mf9", {}, true, {}, true }, { "Mplayspend", "播放速度", false }, { "Mspend8", "1.80X", {}, {}, true },
                { "Mspend4", {}, {}, {}, false } } },
    };

    for (const Case &c : cases) {
        ContextMenuInputs in;
        c.set(in);
        const ContextMenuModel model = PrepareContextMenu(in, script);
        for (const Expect &e : c.expect) {
            const ContextMenuItem *item = model.item(QString::fromUtf8(e.name));
            ASSERT_NE(item, nullptr) << c.what << ": " << e.name;
            if (e.caption) {
                EXPECT_EQ(item->caption, QString::fromUtf8(*e.caption)) << c.what << ": " << e.name;
            }
            if (e.enabled) {
                EXPECT_EQ(item->enabled, *e.enabled) << c.what << ": " << e.name;
            }
            if (e.visible) {
                EXPECT_EQ(item->visible, *e.visible) << c.what << ": " << e.name;
            }
            if (e.checked) {
                EXPECT_TRUE(item->checkable) << c.what << ": " << e.name;
                EXPECT_EQ(item->checked, *e.checked) << c.what << ": " << e.name;
            }
        }
    }
}

TEST(ContextMenu, TraditionalCaptions)
{
    const Script script(true);
    ContextMenuInputs in;
    in.canvasShown = true;
    const ContextMenuModel model = PrepareContextMenu(in, script);
    EXPECT_EQ(model.item(u"Pen")->caption, QStringLiteral("關閉畫布_Ctrl+P"));
    EXPECT_EQ(model.item(u"Pclear")->caption, QStringLiteral("清除畫布_Ctrl+E"));
    EXPECT_EQ(model.item(u"Mclear")->caption, QStringLiteral("顯示當前經文"));
}

TEST(ContextMenu, CanvasStateFeedsTheMenuAndTheViewReportsChoices)
{
    PenCanvas canvas;
    canvas.ToggleCanvas();
    canvas.SelectPenColor(PenColour::Blue);
    canvas.SelectPenWidth(0);
    canvas.ToggleEraser();
    ContextMenuInputs in;
    takeCanvasState(in, canvas);

    QWidget window;
    ContextMenuView view(&window);
    view.apply(PrepareContextMenu(in, Script(false)));
    ASSERT_NE(view.action(QStringLiteral("Pblue")), nullptr);
    EXPECT_TRUE(view.action(QStringLiteral("Pblue"))->isChecked());
    EXPECT_TRUE(view.action(QStringLiteral("P1"))->isChecked());
    EXPECT_EQ(view.action(QStringLiteral("Peraser"))->text(), QStringLiteral("画笔_P"));
    EXPECT_TRUE(view.action(QStringLiteral("Pclear"))->isEnabled());
    EXPECT_EQ(view.action(QStringLiteral("Pblue"))->parent(), view.action(QStringLiteral("Pencolor"))->menu());

    canvas.ToggleCanvas();
    takeCanvasState(in, canvas);
    view.apply(PrepareContextMenu(in, Script(false)));
    EXPECT_FALSE(view.action(QStringLiteral("Pclear"))->isEnabled());
    EXPECT_EQ(view.action(QStringLiteral("Pen"))->text(), QStringLiteral("打开画布_Ctrl+P"));

    QSignalSpy chosen(&view, &ContextMenuView::triggered);
    view.action(QStringLiteral("Pen"))->trigger();
    ASSERT_EQ(chosen.count(), 1);
    EXPECT_EQ(chosen[0][0].toString(), QStringLiteral("Pen"));
}
