/*
 * Drives a complete shown window through its menu actions, key presses and mode requests, and
 * checks what happens to the second-screen mirror and to the window itself. Each test builds its
 * own ShownWindow, so no state passes between tests. Content is judged from pictures: a widget is
 * grabbed or rendered into an image, and the bounds of whatever differs from the background are
 * compared with the label model. In the transparency test a mode is first requested and then
 * applied.
 */
#include "display/MirrorWindow.h"
#include "ShownWindow.h"
#include "display/LabelModel.h"
#include "display/ScrollCommands.h"
#include "display/SecondScreen.h"
#include "display/WindowModeCommands.h"
#include "display/WindowModeView.h"
#include "display/WindowModes.h"
#include "platform/Twips.h"
#include "support/TempProgramFolder.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

// Every way out of the extended desktop leaves both menu items unchecked.
TEST(MirrorWindow, EveryExitPathUnchecksBothItems)
{
    ShownWindow shown;
    const std::pair<const char *, std::function<void(ShownWindow &)>> exits[] = {
        { "wdf9 again", [](ShownWindow &s) { s.commands.wdf9->trigger(); } },
        { "Mf9 again", [](ShownWindow &s) { s.commands.Mf9->trigger(); } },
        { "F9 on the mirror", [](ShownWindow &s) { QTest::keyClick(s.mirror(), Qt::Key_F9); } },
        { "Esc on the mirror", [](ShownWindow &s) { QTest::keyClick(s.mirror(), Qt::Key_Escape); } },
        { "mirror's pop-up item", [](ShownWindow &s) { s.commands.mExitF9->trigger(); } },
        { "closed by the window system", [](ShownWindow &s) { s.mirror()->close(); } },
    };
    // All six exits run on the same window, so each one must also leave a state from which the
    // mirror can be opened again.
    for (const auto &[name, leave] : exits) {
        SCOPED_TRACE(name);
        shown.commands.Mf9->trigger();
        ASSERT_TRUE(shown.second.isOn());
        ASSERT_NE(shown.mirror(), nullptr);
        EXPECT_TRUE(shown.commands.wdf9->isChecked());
        EXPECT_TRUE(shown.commands.Mf9->isChecked());
        leave(shown);
        EXPECT_FALSE(shown.second.isOn());
        // The pointer must be null at once, before the event loop has run and deleted the window.
        EXPECT_EQ(shown.mirror(), nullptr);
        EXPECT_FALSE(shown.commands.wdf9->isChecked());
        EXPECT_FALSE(shown.commands.Mf9->isChecked());
        QApplication::processEvents(); // the closed mirror is deleted
    }
}

// A new layout replaces what the mirror shows; a scroll step moves both in step.
TEST(MirrorWindow, FollowsLayoutAndScrolling)
{
    ShownWindow shown;
    shown.commands.wdf9->trigger();
    MirrorWindow *mirror = shown.mirror();
    ASSERT_NE(mirror, nullptr);
    mirror->resize(mirror->size()); // one screen offscreen: a normal window
    const QColor background = shown.core.passage().labels().background;
    const QRect before = inkBounds(mirror->grab().toImage(), background);
    // Any text at all would differ from an empty rectangle, so the comparison after the size
    // change would prove nothing.
    ASSERT_FALSE(before.isEmpty());

    PassageController &passage = shown.core.passage();
    // The mirror is not told about the new size here; the next grab must already show the new
    // layout.
    shown.core.fonts().Cbwfsize.choose(12);
    const QRect bigger = inkBounds(mirror->grab().toImage(), background);
    EXPECT_NE(bigger, before);

    const double titleTop = passage.labels().titles[0].top;
    shown.core.scrollCommands().scrollDown->trigger();
    const double moved = passage.labels().titles[0].top - titleTop;
    // With a step of zero, a mirror that ignores scrolling would pass the check below.
    ASSERT_NE(moved, 0);
    const QRect after = inkBounds(mirror->grab().toImage(), background);
    // The step is in layout twips, so it is turned into pixels and then scaled as the mirror draws
    // it; 2 pixels allow for rounding.
    EXPECT_NEAR(after.top() - bigger.top(), twips::toPixels(moved) * mirror->layoutBox().scale, 2);
}

// Transparent mode: without a background picture the background colour is see-through;
// with one the whole window is drawn at 150/255.
TEST(MirrorWindow, TransparentModeWithoutAndWithPicture)
{
    ShownWindow shown;
    WindowModes &modes = shown.core.windowModes();
    QWidget *display = shown.window.displayArea();
    modes.requestMode(7);
    modes.applyPendingMode();
    EXPECT_TRUE(shown.window.testAttribute(Qt::WA_TranslucentBackground));
    EXPECT_TRUE(shown.window.windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_TRUE(shown.window.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    // P2 may be absent or merely hidden; both pass.
    EXPECT_FALSE(shown.window.findChild<QWidget *>(QStringLiteral("P2"))
        && shown.window.findChild<QWidget *>(QStringLiteral("P2"))->isVisible());
    QImage image(display->size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    // DrawChildren without DrawWindowBackground keeps Qt from filling the widget's background
    // first, so the alpha read below comes from the display's own painting. The ink check then
    // rules out that nothing was painted.
    display->render(&image, {}, {}, QWidget::DrawChildren);
    EXPECT_EQ(qAlpha(image.pixel(2, 2)), 0); // background
    const QRect text = inkBounds(image, Qt::transparent);
    EXPECT_FALSE(text.isEmpty());
    EXPECT_DOUBLE_EQ(shown.window.windowOpacity(), 1.0);

    // Mode 7 is left before the picture is set, so that entering it again has to choose between
    // the two kinds of transparency afresh.
    modes.requestMode(8);
    modes.applyPendingMode();
    EXPECT_FALSE(shown.window.testAttribute(Qt::WA_TranslucentBackground));
    QImage picture(64, 48, QImage::Format_RGB32);
    picture.fill(Qt::darkGreen);
    shown.core.passage().labels().backgroundImage = picture;
    modes.requestMode(7);
    modes.applyPendingMode();
    EXPECT_FALSE(shown.window.testAttribute(Qt::WA_TranslucentBackground));
    EXPECT_NEAR(shown.window.windowOpacity(), 150 / 255.0, 0.01);
}
