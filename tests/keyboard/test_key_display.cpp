/*
 * Sends key strokes into the key map of a complete AppCore, built over a temporary program folder,
 * and checks what the key display records and what its window shows. Most tests go through the
 * Keys fixture: its toggle() types the chord that turns the display on, after which down() and
 * up() play the keyboard. Results are read back as held keys, as mark rectangles compared with the
 * keyboard layout, or as grabbed window images. The last test works on a real main window with Qt
 * key events instead, because it depends on which window receives a release.
 */
#include "app/AppCore.h"
#include "app/AppServices.h"
#include "app/KeyBindings.h"
#include "app/MainWindow.h"
#include "appearance/SetupController.h"
#include "appearance/SetupDialog.h"
#include "help/HelpFeatures.h"
#include "help/HelpWindow.h"
#include "keyboard/KeyDisplay.h"
#include "keyboard/KeyDisplayWindow.h"
#include "keyboard/KeyLayout.h"
#include "keyboard/VirtualKey.h"
#include "platform/FontCatalog.h"
#include "platform/Twips.h"
#include "support/TempProgramFolder.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

namespace {

// The keystroke display of a running program, keys sent through the key map.
struct Keys {
    // Declared in order of dependence: services needs the folder's path, core needs services, and
    // display refers into core. Destruction runs the other way, so the folder outlives what uses
    // it.
    TempProgramFolder folder;
    AppServices services { folder.path() };
    AppCore core { services };
    KeyDisplay &display = core.keyDisplay();

    Keys() { core.restore(fontcatalog::chineseFamilies()); }
    // The result tells whether a command took the key. WatchingConsumesNoKey relies on it: false
    // for a plain G, true for Ctrl+H.
    bool down(int key, int modifiers = 0, bool repeat = false)
    {
        return core.keys().keyDown({ key, modifiers, {}, repeat });
    }
    void up(int key, int modifiers = 0, bool repeat = false) { core.keys().keyUp({ key, modifiers, {}, repeat }); }
    // Types Ctrl+Alt+K as a keyboard would: a modifier's own bit is set while it goes down and
    // already gone when it comes up. All three keys are released again, so a test starts with
    // nothing held.
    void toggle()
    {
        down(vk::CtrlKey, vk::Ctrl);
        down(vk::AltKey, vk::Ctrl | vk::Alt);
        down(vk::letter('K'), vk::Ctrl | vk::Alt);
        up(vk::letter('K'), vk::Ctrl | vk::Alt);
        up(vk::AltKey, vk::Ctrl);
        up(vk::CtrlKey);
    }
    // The codes must belong to the keyboard layout, as the result of find() is used unchecked.
    // Their order matters too, since the list is compared element by element with marks().
    QList<QRectF> marksOf(std::initializer_list<int> codes) const
    {
        QList<QRectF> rects;
        for (int code : codes)
            rects.append(keylayout::find(code)->rect);
        return rects;
    }
};

// The key pictures drawn for the program, copied into a test's program folder.
void copyKeyPictures(const QString &to)
{
    // The pictures lie beside the test database. Each subfolder has to exist before the copy,
    // because QFile::copy creates no folders; nor does it replace a file already there.
    const QDir built = QFileInfo(QStringLiteral(SORVEL_TEST_DATABASE)).dir();
    for (const QString &sub : { QStringLiteral("keybt"), QStringLiteral("keybt2") }) {
        QDir(to).mkpath(sub);
        for (const QString &name : QDir(built.filePath(sub)).entryList(QDir::Files))
            QFile::copy(
                built.filePath(sub + QLatin1Char('/') + name), QDir(to).filePath(sub + QLatin1Char('/') + name));
    }
}

} // namespace

TEST(KeyDisplay, HeldKeysAreMarkedAndReleasedInAnyOrder)
{
    Keys k;
    k.toggle();
    ASSERT_TRUE(k.display.keyDisplayOn());
    // The chord that switched the display on must not remain in it as held keys.
    EXPECT_EQ(k.display.keyCount(), 0);

    k.down(vk::ShiftKey, vk::Shift);
    k.down(vk::letter('A'), vk::Shift);
    EXPECT_TRUE(k.display.pressed(vk::ShiftKey));
    EXPECT_TRUE(k.display.pressed(vk::letter('A')));
    EXPECT_EQ(k.display.marks(), k.marksOf({ vk::ShiftKey, vk::letter('A') }));
    k.up(vk::ShiftKey);
    EXPECT_EQ(k.display.marks(), k.marksOf({ vk::letter('A') }));
    EXPECT_FALSE(k.display.pressed(vk::ShiftKey));
    k.up(vk::letter('A'));
    EXPECT_TRUE(k.display.marks().isEmpty());
    EXPECT_EQ(k.display.keyCount(), 0);

    // Three held, the first and then the moved one released: only the middle one stays.
    for (int key : { vk::letter('Q'), vk::letter('W'), vk::letter('E') })
        k.down(key);
    k.up(vk::letter('Q'));
    k.up(vk::letter('E'));
    EXPECT_EQ(k.display.marks(), k.marksOf({ vk::letter('W') }));
}

TEST(KeyDisplay, AutoRepeatAddsNothing)
{
    Keys k;
    k.toggle();
    // Spied on after toggle(), so that the changes made by the chord are not counted.
    QSignalSpy changes(&k.display, &KeyDisplay::keysChanged);
    k.down(vk::letter('J'));
    for (int i = 0; i < 20; ++i) {
        // A repeat arrives as a release and a press, both flagged. If they were taken for real
        // ones, the 20 rounds would add 40 changes to the first press.
        k.up(vk::letter('J'), 0, true);
        k.down(vk::letter('J'), 0, true);
    }
    EXPECT_EQ(k.display.keyCount(), 1);
    EXPECT_EQ(changes.count(), 1);
}

// The display only watches: keys still reach their commands and the letter input.
TEST(KeyDisplay, WatchingConsumesNoKey)
{
    Keys k;
    k.toggle();
    EXPECT_FALSE(k.down(vk::letter('G')));
    EXPECT_TRUE(k.display.pressed(vk::letter('G')));
    // The index is compared before and after, which shows that the command really ran and did not
    // merely take the key.
    const int size = k.core.fonts().Cbwfsize.index();
    k.down(vk::CtrlKey, vk::Ctrl);
    EXPECT_TRUE(k.down(vk::letter('H'), vk::Ctrl));
    EXPECT_NE(k.core.fonts().Cbwfsize.index(), size);
}

TEST(KeyDisplay, AtMost201KeysAreFollowed)
{
    Keys k;
    k.toggle();
    // 300 different codes go down but slotCount of them can be followed, so 99 of the later
    // releases belong to keys without a slot. Those must neither remove another key nor upset the
    // count.
    for (int code = 1; code <= 300; ++code)
        k.down(code, 0);
    EXPECT_EQ(k.display.keyCount(), KeyDisplay::slotCount);
    for (int code = 300; code >= 1; --code)
        k.up(code);
    EXPECT_EQ(k.display.keyCount(), 0);
    EXPECT_TRUE(k.display.marks().isEmpty());
}

// A key without a picture on the keyboard, or whose picture file is missing, changes no
// picture; the other keys are drawn as before.
TEST(KeyDisplayWindow, KeysWithoutPictureChangeNothing)
{
    Keys k;
    copyKeyPictures(k.folder.path());
    // Removed before the window is built, so the window finds the file missing from the start.
    QFile::remove(KeyDisplayWindow::pictureFile(k.folder.path(), vk::letter('B'), true));
    KeyDisplayWindow window(k.display, k.folder.path(), nullptr);
    k.toggle();
    ASSERT_TRUE(window.isVisible());
    // The reference image: display on, no key held. The later grabs are compared with it.
    const QImage before = window.grab().toImage();
    k.down(150); // no key of the keyboard has this code
    EXPECT_EQ(window.grab().toImage(), before);
    // The key is still counted as held; having no picture affects the drawing alone.
    EXPECT_EQ(k.display.keyCount(), 1);

    // Inside the key, clear of its frame.
    auto faceOf = [](int code) {
        // Layout rectangles are in twips, so the corner is converted to pixels before the 5 pixel
        // inset is added. The patch is 10 by 10 pixels.
        const QRectF key = keylayout::find(code)->rect;
        return QRect(twips::toPixelsRounded(key.left()) + 5, twips::toPixelsRounded(key.top()) + 5, 10, 10);
    };
    k.down(vk::letter('B'));
    EXPECT_EQ(window.grab().toImage().copy(faceOf(vk::letter('B'))), before.copy(faceOf(vk::letter('B'))));
    k.down(vk::letter('A'));
    EXPECT_NE(window.grab().toImage().copy(faceOf(vk::letter('A'))), before.copy(faceOf(vk::letter('A'))));
}

TEST(KeyDisplayWindow, DraggedByItsBackgroundHiddenByADoubleClick)
{
    Keys k;
    KeyDisplayWindow window(k.display, k.folder.path(), nullptr);
    EXPECT_TRUE(window.windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_TRUE(window.windowFlags().testFlag(Qt::Tool)); // not in the task bar
    EXPECT_EQ(
        window.size(), QSize(twips::toPixelsRounded(keylayout::width), twips::toPixelsRounded(keylayout::height)));
    k.toggle();
    ASSERT_TRUE(window.isVisible());
    window.move(100, 100);
    // Read back instead of assuming (100, 100), since a window manager may place the window
    // elsewhere.
    const QPoint start = window.pos();
    // Positions are relative to the window: from (10, 150) to (50, 170) is a drag by (40, 20), the
    // offset expected below.
    QTest::mousePress(&window, Qt::LeftButton, {}, QPoint(10, 150));
    QTest::mouseMove(&window, QPoint(50, 170));
    QTest::mouseRelease(&window, Qt::LeftButton, {}, QPoint(50, 170));
    EXPECT_EQ(window.pos(), start + QPoint(40, 20));

    k.down(vk::letter('Z'));
    // The double click hides the window and drops the held Z, yet the display itself stays on.
    QTest::mouseDClick(&window, Qt::LeftButton, {}, QPoint(10, 150));
    EXPECT_FALSE(window.isVisible());
    EXPECT_TRUE(k.display.keyDisplayOn());
    EXPECT_EQ(k.display.keyCount(), 0);
    k.down(vk::letter('X'));
    EXPECT_EQ(k.display.keyCount(), 1); // followed while hidden
    // Though hidden, the display still counts as on, so this chord turns it off. It takes the next
    // one to bring the window back.
    k.toggle();
    EXPECT_FALSE(k.display.keyDisplayOn());
    EXPECT_FALSE(window.isVisible());
    k.toggle();
    EXPECT_TRUE(window.isVisible());
}

// Opening the settings dialog or the help window with Ctrl held and closing it by mouse:
// the release went to that window, and its closing clears the mark.
TEST(KeyDisplayWindow, ClosingADialogClearsTheKeysItTook)
{
    TempProgramFolder folder;
    AppServices services(folder.path());
    AppCore core(services);
    MainWindow window(core);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // Triggered through the action rather than typed, so no chord keys take part in what follows.
    core.keyDisplay().toggle->trigger();
    ASSERT_TRUE(window.keyDisplayWindow()->isVisible());

    // One row per window: how it is opened, and how it is closed without touching the keyboard.
    // Each opener returns the window, which then receives the Ctrl release.
    const struct {
        const char *name;
        std::function<QWidget *()> open;
        std::function<void(QWidget *)> closeByMouse;
    } windows[] = {
        { "Dsetup",
            [&] {
                core.setup().cmdsetup->trigger();
                return static_cast<QWidget *>(window.setupDialog());
            },
            [](QWidget *dialog) {
                QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("CancelButton")), Qt::LeftButton);
            } },
        { "Dhelp",
            [&] {
                window.help()->helpButton()->click();
                return static_cast<QWidget *>(window.help()->helpWindow());
            },
            [](QWidget *help) { help->close(); } },
    };
    for (const auto &w : windows) {
        SCOPED_TRACE(w.name);
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        // Without a focused widget the main window itself gets the key.
        QWidget *focus = QApplication::focusWidget() ? QApplication::focusWidget() : &window;
        QTest::keyPress(focus, Qt::Key_Control, Qt::ControlModifier);
        EXPECT_TRUE(core.keyDisplay().pressed(vk::CtrlKey));

        QWidget *opened = w.open();
        ASSERT_TRUE(opened);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(opened));
        QTest::keyRelease(opened, Qt::Key_Control);
        // Still marked, because the release went to the opened window. This makes the next check
        // meaningful: it is the closing that clears the key.
        EXPECT_TRUE(core.keyDisplay().pressed(vk::CtrlKey));
        w.closeByMouse(opened);
        EXPECT_FALSE(core.keyDisplay().pressed(vk::CtrlKey));
        EXPECT_TRUE(core.keyDisplay().marks().isEmpty());
    }
}
