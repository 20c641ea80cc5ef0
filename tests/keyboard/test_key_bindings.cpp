#include "app/AppCore.h"
#include "app/AppServices.h"
#include "app/KeyBindings.h"
#include "app/MainWindow.h"
#include "appearance/TextStyle.h"
#include "audio/TransportCommands.h"
#include "canvas/PenCanvas.h"
#include "data/TimingEditor.h"
#include "display/WindowModes.h"
#include "history/PageKeySeries.h"
#include "keyboard/VirtualKey.h"
#include "platform/FontCatalog.h"
#include "platform/SqliteDatabase.h"
#include "search/QuickSearch.h"
#include "support/RunningWindow.h"
#include "support/TempProgramFolder.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>

namespace {

// The core of a running program, keys sent to its key map without a window.
struct Keyboard {
    TempProgramFolder folder;
    AppServices services { folder.path() };
    AppCore core { services };

    Keyboard()
    {
        core.restore(fontcatalog::chineseFamilies());
        core.passage().setDisplaySize(6400, 4800, 6400, 4800);
        core.groups().select(0, { 2, 1, 22, 0, 5 }); // Psalm 23:1-6
    }
    bool down(int key, int modifiers = 0) { return core.keys().keyDown({ key, modifiers, {} }); }
    bool press(const QString &text) { return core.keys().keyPress({ 0, 0, text }); }
};

// The real main window on screen, keys typed at whatever has the focus.
struct KeyboardWindow : RunningWindow {
    KeyboardWindow()
    {
        window.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
        core.groups().select(0, { 2, 1, 22, 0, 5 }); // Psalm 23:1-6
    }
    QWidget *focus() { return QApplication::focusWidget() ? QApplication::focusWidget() : &window; }
    void key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(focus(), key, modifiers);
    }
    void type(const char *text) { QTest::keyClicks(focus(), QString::fromLatin1(text)); }
};

} // namespace

// With the pen canvas shown the passage keys rest and the letters choose colours; with it
// hidden the letters do nothing on key-down and Ctrl+G changes the verse size.
TEST(KeyBindings, CanvasShownOrHiddenDecidesWhichKeysRun)
{
    Keyboard k;
    AppCore &core = k.core;
    core.canvas().ToggleCanvas();
    ASSERT_TRUE(core.canvas().shown());
    k.down(vk::digit(2), vk::Ctrl);
    EXPECT_EQ(core.groups().curGroup(), 0);
    k.down(vk::letter('G'));
    EXPECT_EQ(core.canvas().penColour(), PenColour::Green);
    k.press(QStringLiteral("5"));
    EXPECT_EQ(core.canvas().penWidthIndex(), 4);

    core.canvas().ToggleCanvas();
    const int size = core.fonts().Cbwfsize.index();
    EXPECT_FALSE(k.down(vk::letter('G')));
    EXPECT_EQ(core.fonts().Cbwfsize.index(), size);
    k.down(vk::digit(2), vk::Ctrl);
    EXPECT_EQ(core.groups().curGroup(), 1);
    EXPECT_TRUE(std::as_const(core.groups()).group(1).Checkzj.isChecked());
}

// Ctrl+F is the automatic size; Ctrl+G / Ctrl+H step a fixed size and stop at the ends;
// from the automatic size they start next to the size in use.
TEST(KeyBindings, FontSizeKeys)
{
    Keyboard k;
    ChoiceList &sizes = k.core.fonts().Cbwfsize;
    sizes.choose(0);
    const double automatic = k.core.passage().layoutState().autoFontSize;
    const int i = qBound(1, int(automatic / 2 - 2), 16);
    k.down(vk::letter('H'), vk::Ctrl);
    EXPECT_EQ(sizes.index(), qMin(16, i + 1));
    const struct {
        int from, key, to;
    } cases[] = { { 5, 'G', 4 }, { 1, 'G', 1 }, { 16, 'H', 16 }, { 15, 'H', 16 }, { 9, 'F', 0 } };
    for (const auto &c : cases) {
        sizes.choose(c.from);
        k.down(vk::letter(c.key), vk::Ctrl);
        EXPECT_EQ(sizes.index(), c.to) << c.from << char(c.key);
    }
    EXPECT_EQ(k.services.settings().integer(Settings::wsize), 0);
}

// While the letter input line is open Ctrl+1 does nothing and Insert does not pause; "-"
// still lowers the volume and goes on to the line.
TEST(KeyBindings, LetterInputOpen)
{
    Keyboard k;
    AppCore &core = k.core;
    core.groups().selectorFocused(2);
    ASSERT_TRUE(k.press(QStringLiteral("y")));
    ASSERT_TRUE(core.letterInput().isOpen());
    k.down(vk::digit(1), vk::Ctrl);
    EXPECT_EQ(core.groups().curGroup(), 2);
    const int volume = core.transport().volume();
    EXPECT_FALSE(k.press(QStringLiteral("-")));
    if (!k.services.silentEdition()) { // the silent edition's volume is disabled
        EXPECT_EQ(core.transport().volume(), volume - 1);
    }
    EXPECT_FALSE(k.down(vk::Enter)); // closes the line, the key goes on
    EXPECT_FALSE(core.letterInput().isOpen());
}

// PageDown twice scrolls twice and then steps the history; three times clears the display.
TEST(KeyBindings, PageKeySeries)
{
    Keyboard k;
    AppCore &core = k.core;
    core.fonts().Cbwfsize.choose(16);
    core.groups().select(0, { 2, 1, 118, 0, 175 }); // Psalm 119: tall
    const double top = core.passage().labels().titles()[0].top;
    k.down(vk::PageDown);
    k.down(vk::PageDown);
    EXPECT_LT(core.passage().labels().titles()[0].top, top);
    EXPECT_EQ(core.keys().pageKeys().pageKeyPresses(), 2);
    core.keys().pageKeys().finishSeries();
    EXPECT_EQ(core.keys().pageKeys().pageKeyPresses(), 0);

    for (int i = 0; i < 3; ++i)
        k.down(vk::PageUp);
    core.keys().pageKeys().finishSeries();
    EXPECT_EQ(core.passage().passage().titleCount, 0) << "three presses clear the display";
}

// The page keys scroll one step while a recording waits to play (or plays); the arrow
// keys, like the wheel, wait for the reading.
TEST(KeyBindings, PageKeysScrollWhileAPassageIsRead)
{
    Keyboard k;
    AppCore &core = k.core;
    // The chapter's recording is there (its content is never played: the start waits 2 s).
    QDir().mkpath(k.folder.filePath(QStringLiteral("bible")));
    QFile(k.folder.filePath(QStringLiteral("bible/019119.mp3"))).open(QIODevice::WriteOnly);
    core.autoPlay().setValue(1);
    core.fonts().Cbwfsize.choose(16);
    core.groups().select(0, { 2, 1, 118, 0, 175 }); // Psalm 119: tall
    if (!core.passage().reader().t2Running())
        GTEST_SKIP() << "nothing is read aloud in this edition";
    const double top = core.passage().labels().titles()[0].top;
    k.down(vk::Down);
    EXPECT_EQ(core.passage().labels().titles()[0].top, top);
    k.down(vk::PageDown);
    EXPECT_LT(core.passage().labels().titles()[0].top, top);
    k.down(vk::PageUp);
    EXPECT_EQ(core.passage().labels().titles()[0].top, top);
    core.keys().pageKeys().finishSeries();
    EXPECT_TRUE(core.passage().reader().t2Running()) << "the reading goes on";
}

// Ctrl+U then Ctrl+I moves a chapter's timing and back, except where the clamps held;
// written into both verse tables.
TEST(KeyBindings, TimingMaintenanceShiftsAndClamps)
{
    TempProgramFolder folder;
    SqliteDatabase db(folder.database(), SqliteDatabase::OpenMode::ReadWrite);
    auto read = [&db](const char *table, int row) {
        auto q = db.prepare(QStringLiteral("SELECT soundstart, soundend, preend FROM %1 WHERE rowid = ?1")
                                .arg(QString::fromLatin1(table)));
        q.bind(1, row + 1);
        q.step();
        return std::array<double, 3> { q.columnDouble(0), q.columnDouble(1), q.columnDouble(2) };
    };
    // Genesis 1 has 31 verses from row 0.
    db.exec(QStringLiteral("UPDATE bible SET soundstart = 0.0, soundend = 4.0, preend = 0.0 WHERE rowid = 1"));
    db.exec(QStringLiteral("UPDATE bible SET soundstart = 4.0, soundend = 9.0, preend = 3.9 WHERE rowid = 2"));
    db.exec(QStringLiteral("UPDATE bible SET soundstart = 100.0, soundend = 104.0 WHERE rowid = 31"));
    db.exec(QStringLiteral("UPDATE bible SET soundstart = 1.0 WHERE rowid = 32"));
    TimingEditor editor(db);
    editor.shiftChapter(0, 31, 0.3);
    editor.shiftChapter(0, 31, -0.3);
    const auto v1 = read("bible", 0);
    EXPECT_DOUBLE_EQ(v1[0], 0.05); // clamped on the way down
    EXPECT_NEAR(v1[1], 4.0, 1e-9);
    EXPECT_DOUBLE_EQ(v1[2], 0.01);
    const auto v2 = read("bible", 1);
    EXPECT_NEAR(v2[0], 4.0, 1e-9);
    EXPECT_NEAR(v2[2], 3.9, 1e-9);
    EXPECT_NEAR(read("bible", 30)[1], 104.0, 1e-9); // the last verse keeps its end
    EXPECT_DOUBLE_EQ(read("bible", 31)[0], 1.0); // the next chapter is untouched
    const auto before = read("biblef", 5);
    editor.shiftChapter(0, 31, 0.3);
    EXPECT_NEAR(read("biblef", 5)[0], std::max(0.05, std::max(0.05, before[0]) + 0.3), 1e-6) << "both tables move";
    EXPECT_NEAR(read("biblef", 5)[0], read("bible", 5)[0], 1e-6);

    EXPECT_TRUE(editor.correctEnd(30, 110.0));
    EXPECT_NEAR(read("bible", 30)[1], 109.97, 1e-9);
    EXPECT_FALSE(editor.correctEnd(30, 105.0));
}

// While the canvas is shown: E takes the eraser and P puts it down (each only then), a
// digit chooses the width and no character opens the letter input; Ctrl+E wipes the ink.
TEST(KeyBindings, CanvasKeys)
{
    Keyboard k;
    PenCanvas &canvas = k.core.canvas();
    canvas.setSizeTwips(6400, 4800);
    EXPECT_TRUE(k.down(vk::letter('P'), vk::Ctrl));
    ASSERT_TRUE(canvas.shown());
    const struct {
        int key;
        bool erasing;
    } steps[] = { { 'P', false }, { 'E', true }, { 'E', true }, { 'P', false } };
    for (const auto &step : steps) {
        k.down(vk::letter(step.key));
        EXPECT_EQ(canvas.erasing(), step.erasing) << char(step.key);
    }
    EXPECT_TRUE(k.press(QStringLiteral("1")));
    EXPECT_EQ(canvas.penWidth(), 1);
    EXPECT_TRUE(k.press(QStringLiteral("x"))) << "no letter input while drawing";
    EXPECT_FALSE(k.core.letterInput().isOpen());

    canvas.press({ 1000, 1000 }, Qt::LeftButton, {});
    canvas.move({ 3000, 1000 }, Qt::LeftButton);
    canvas.release({ 3000, 1000 }, Qt::LeftButton);
    const QImage drawn = canvas.image();
    EXPECT_TRUE(k.down(vk::letter('E'), vk::Ctrl));
    EXPECT_NE(canvas.image(), drawn);
    QImage blank(drawn.size(), drawn.format());
    blank.fill(Qt::black);
    EXPECT_EQ(canvas.image(), blank);
}

// Ctrl or Alt held makes a key a command, never a typed character: Alt+C copies the
// references and opens no letter input; with the canvas shown Ctrl+1 leaves the pen width
// alone; Shift stays part of the character (">" steps the end verse).
TEST(KeyBindings, CtrlAndAltKeysAreNotCharacters)
{
    KeyboardWindow w;
    AppCore &core = w.core;
    QApplication::clipboard()->clear();
    w.key(Qt::Key_C, Qt::AltModifier);
    EXPECT_FALSE(core.letterInput().isOpen());
    EXPECT_TRUE(QApplication::clipboard()->text().contains(QStringLiteral("23"))) << "Alt+C copies the references";
    const int ctrlKeys[] = { Qt::Key_Y, Qt::Key_S, Qt::Key_J };
    for (int key : ctrlKeys) {
        QTest::keyClick(w.focus(), Qt::Key(key), Qt::AltModifier);
        EXPECT_FALSE(core.letterInput().isOpen()) << "Alt+" << char(key);
    }

    const int end = std::as_const(core.groups()).group(0).Cbjend.index();
    w.key(Qt::Key_Less, Qt::ShiftModifier);
    EXPECT_EQ(std::as_const(core.groups()).group(0).Cbjend.index(), end - 1);

    core.canvas().ToggleCanvas();
    ASSERT_TRUE(core.canvas().shown());
    w.key(Qt::Key_3);
    ASSERT_EQ(core.canvas().penWidth(), 3);
    for (Qt::KeyboardModifiers modifiers : { Qt::ControlModifier, Qt::AltModifier }) {
        w.key(Qt::Key_1, modifiers);
        EXPECT_EQ(core.canvas().penWidth(), 3) << "the width stays with Ctrl or Alt held";
    }
}

// One Esc closes everything that is open together: the letter input with its list and the
// colour palette; outside the normal window also the floating panels (the mode stays
// until the next Esc).
TEST(KeyBindings, OneEscapeClosesEverythingOpen)
{
    KeyboardWindow w;
    AppCore &core = w.core;
    core.textStyle().OpenPalette(TextStyle::Target::Verse);
    core.groups().selectorFocused(0);
    w.type("sp");
    ASSERT_TRUE(core.letterInput().isOpen());
    ASSERT_TRUE(core.textStyle().paletteShown());
    w.key(Qt::Key_Escape);
    EXPECT_FALSE(core.letterInput().isOpen());
    EXPECT_FALSE(core.letterInput().listVisible());
    EXPECT_FALSE(core.textStyle().paletteShown());
    EXPECT_EQ(core.windowModes().windowMode(), 8);

    core.services().settings().set(Settings::cshow, true);
    WindowModes &modes = core.windowModes();
    modes.requestMode(6);
    modes.applyPendingMode();
    ASSERT_EQ(modes.windowMode(), 6);
    const QSizeF display = modes.displaySize();
    modes.ArrangePanels(60, display.height() * 0.9); // the left edge, lower fifth: P3
    ASSERT_TRUE(modes.anyPanelShown());
    w.type("yhf");
    ASSERT_TRUE(core.letterInput().isOpen());
    w.key(Qt::Key_Escape);
    EXPECT_FALSE(core.letterInput().isOpen());
    EXPECT_FALSE(modes.anyPanelShown());
    modes.applyPendingMode();
    EXPECT_EQ(modes.windowMode(), 6) << "the first Esc only closes";
    w.key(Qt::Key_Escape);
    modes.applyPendingMode();
    EXPECT_EQ(modes.windowMode(), 8);
}

// Typing into the search line keeps its letters, digits, Backspace and Enter; the function
// keys, the page keys, Esc and the Ctrl/Alt commands still reach the window.
TEST(KeyBindings, CommandKeysWorkWhileTheSearchLineHasTheFocus)
{
    KeyboardWindow w;
    AppCore &core = w.core;
    auto *line = w.window.findChild<QLineEdit *>(QStringLiteral("Textfind"));
    ASSERT_TRUE(line);
    line->setFocus();
    ASSERT_TRUE(line->hasFocus());
    w.type("gy1x");
    w.key(Qt::Key_Backspace);
    EXPECT_EQ(line->text(), QStringLiteral("gy1"));
    EXPECT_EQ(core.quickSearch().text(), QStringLiteral("gy1"));
    EXPECT_FALSE(core.letterInput().isOpen());

    w.key(Qt::Key_2, Qt::ControlModifier);
    EXPECT_EQ(core.groups().curGroup(), 1);
    QApplication::clipboard()->clear();
    w.key(Qt::Key_C, Qt::AltModifier);
    EXPECT_FALSE(QApplication::clipboard()->text().isEmpty());
    w.key(Qt::Key_PageDown);
    w.key(Qt::Key_PageDown);
    EXPECT_EQ(core.keys().pageKeys().pageKeyPresses(), 2);
    core.keys().pageKeys().finishSeries();
    w.key(Qt::Key_F6);
    EXPECT_TRUE(core.windowModes().modeChangePending());
    core.windowModes().applyPendingMode();
    EXPECT_EQ(core.windowModes().windowMode(), 6);
    line->setFocus();
    w.key(Qt::Key_Escape);
    core.windowModes().applyPendingMode();
    EXPECT_EQ(core.windowModes().windowMode(), 8);
    EXPECT_EQ(line->text(), QStringLiteral("gy1"));

    line->setFocus();
    QSignalSpy searches(&core.quickSearch(), &QuickSearch::searchRequested);
    w.key(Qt::Key_Return);
    EXPECT_EQ(searches.count(), 1) << "Enter still searches";
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (window != &w.window)
            window->close();
    }
}
