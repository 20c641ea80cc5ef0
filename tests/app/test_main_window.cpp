/*
 * Drives the main window as an operator would, with wheel turns, keys, clicks and menu actions, on
 * a temporary program folder. Apart from the font list test, every test has its own services, core
 * and window, built in that order because each needs the one before; the last test gets them from
 * RunningWindow. Effects are read from the choice models, from the widgets that show them and from
 * the stored settings, which have to agree. Checks on audio controls depend on the edition being
 * built.
 */
#include "app/AppCore.h"
#include "app/AppServices.h"
#include "app/KeyBindings.h"
#include "app/MainWindow.h"
#include "app/PassageController.h"
#include "appearance/FontChoices.h"
#include "audio/AudioPanel.h"
#include "audio/TransportCommands.h"
#include "canvas/CanvasCommands.h"
#include "canvas/PenCanvas.h"
#include "display/LabelModel.h"
#include "keyboard/VirtualKey.h"
#include "platform/FontCatalog.h"
#include "platform/MessageBoxes.h"
#include "platform/SqliteDatabase.h"
#include "platform/Twips.h"
#include "selection/ChoiceViews.h"
#include "selection/VerseGroupPanel.h"
#include "selection/VerseGroups.h"
#include "support/RunningWindow.h"
#include "support/TempProgramFolder.h"

#include <QAction>
#include <QApplication>
#include <QFontDatabase>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QSlider>
#include <QTest>
#include <QWheelEvent>

TEST(MainWindow, StartsWithFilledSelectorsAndNoPassage)
{
    TempProgramFolder folder;
    AppServices services(folder.path());
    AppCore core(services);
    MainWindow window(core);
    window.show();

    EXPECT_EQ(window.windowTitle(),
        edition::silentEdition ? QStringLiteral("Sorvel5.20无声版--SP2") : QStringLiteral("Sorvel5.20版--SP2"));
    // The window measures whole pixels, so its size converted back to twips can miss the constant
    // by a fraction of a pixel; the tolerance absorbs that.
    EXPECT_NEAR(twips::fromPixels(window.width()), MainWindow::startWidth, 20);
    EXPECT_NEAR(twips::fromPixels(window.height()), MainWindow::startHeight, 20);

    VerseGroups &groups = window.verseGroups();
    for (int g = 0; g < 4; ++g) {
        // The const view is required here: on a non-const VerseGroups, overload resolution picks
        // the private group() and the call does not compile.
        EXPECT_EQ(std::as_const(groups).group(g).Cbgp.count(), 8);
        EXPECT_EQ(std::as_const(groups).group(g).Cbgp.index(), -1);
        EXPECT_EQ(std::as_const(groups).group(g).Cbbook.count(), 0);
        EXPECT_FALSE(std::as_const(groups).group(g).Checkzj.isChecked());
        // The panel's drop-down has to mirror the model checked above, including the -1 for
        // nothing chosen.
        EXPECT_EQ(window.verseGroupPanel()->row(g).Cbgp->count(), 8);
        EXPECT_EQ(window.verseGroupPanel()->row(g).Cbgp->currentIndex(), -1);
    }
    EXPECT_EQ(groups.listBox(VerseGroups::Category).items().first(), QStringLiteral("摩西五经"));
    EXPECT_EQ(groups.curGroup(), 0);

    FontChoices &fonts = window.fonts();
    EXPECT_GT(fonts.Cbwfname.count(), 0);
    EXPECT_EQ(fonts.Cbwfsize.count(), 17);
    EXPECT_EQ(fonts.Cbwfsize.itemText(16), QStringLiteral("36"));
    EXPECT_EQ(fonts.Cbhj.items(),
        QStringList({ "1.0", "1.1", "1.2", "1.3", "1.4", "1.5", "1.6", "1.7", "1.8", "1.9", "2.0" }));
    // The setting stores the position in the list, not the number shown: index 5 would stand for
    // "1.5".
    EXPECT_EQ(fonts.Cbhj.index(), services.settings().integer(Settings::whj));

    // The spy is connected before the event loop runs, so the signal cannot be missed. Start-up is
    // still unfinished after show() and completes inside wait(), which returns as soon as the
    // signal comes or gives up after 3000 ms.
    QSignalSpy finished(&window, &MainWindow::startupFinished);
    EXPECT_FALSE(window.startupDone());
    EXPECT_TRUE(finished.wait(3000));
    EXPECT_TRUE(window.startupDone());
}

TEST(MainWindow, FontListsHoldFamiliesThatShowChinese)
{
    const QStringList families = fontcatalog::chineseFamilies();
    ASSERT_FALSE(families.isEmpty());
    // This machine's Chinese families are offered and its Latin-only ones are not, in the
    // font system's order.
    const QStringList installed = QFontDatabase::families();
    // A name counts only where the machine has that font, so the list may hold fonts of several
    // systems. The Latin names below need no such condition, as an absent font is not offered
    // either.
    for (const char *chinese : { "Noto Sans CJK SC", "Noto Serif CJK SC", "AR PL UMing CN", "AR PL UKai CN" }) {
        if (installed.contains(QLatin1String(chinese))) {
            EXPECT_TRUE(families.contains(QLatin1String(chinese))) << chinese;
        }
    }
    for (const char *latin : { "DejaVu Sans", "DejaVu Sans Mono", "Liberation Serif" })
        EXPECT_FALSE(families.contains(QLatin1String(latin))) << latin;
    ASSERT_TRUE(
        installed.contains(QStringLiteral("Noto Sans CJK SC")) || installed.contains(QStringLiteral("AR PL UMing CN")))
        << "the test machine has a Chinese font";
    // Positions must rise strictly from -1. This proves the order and also rules out duplicates
    // and families that are not installed, for which indexOf gives -1.
    qsizetype previous = -1;
    for (const QString &family : families) {
        EXPECT_GT(installed.indexOf(family), previous) << family.toStdString();
        previous = installed.indexOf(family);
    }
    for (const QString &family : families) {
        // Windows lists a vertical variant of East Asian fonts under the same name with a leading
        // "@".
        EXPECT_FALSE(family.startsWith(QLatin1Char('@')));
        QFont font(family);
        EXPECT_TRUE(QFontMetrics(font).inFontUcs4(U'神')) << family.toStdString();
    }
    // The same two names go to both lists: the verse list drops the "-PUA" family and the title
    // list keeps it.
    const QStringList withPua = { QStringLiteral("宋体"), QStringLiteral("宋体-PUA") };
    EXPECT_EQ(fontcatalog::verseFontList(withPua), QStringList { QStringLiteral("宋体") });
    EXPECT_EQ(fontcatalog::titleFontList(withPua), withPua);
}

TEST(MainWindow, StoredFontIndexBeyondTheListSelectsTheFirstFont)
{
    TempProgramFolder folder;
    {
        // The values are written and the connection closed before the services open the database,
        // so the program meets them as stored settings at start-up. 999 lies beyond the font
        // lists, while 16 is the last valid index of the 17 sizes.
        SqliteDatabase db(folder.database(), SqliteDatabase::OpenMode::ReadWrite);
        db.exec(QStringLiteral("UPDATE save SET wname = 999, tname = 999, wsize = 16, playauto = 1"));
    }
    AppServices services(folder.path());
    AppCore core(services);
    MainWindow window(core);
    EXPECT_EQ(window.fonts().Cbwfname.index(), 0);
    EXPECT_EQ(window.fonts().Cbtfname.index(), 0);
    EXPECT_EQ(window.fonts().Cbwfsize.index(), 16);
    // What is selected is stored, as choosing it would.
    EXPECT_EQ(services.settings().integer(Settings::wname), 0);
    EXPECT_EQ(services.settings().integer(Settings::tname), 0);

    if (edition::silentEdition) {
        // The silent edition never plays: AutoPlay ends unchecked, stored as 0, disabled.
        EXPECT_FALSE(window.autoPlay().isChecked());
        EXPECT_EQ(services.settings().integer(Settings::playauto), 0);
        EXPECT_FALSE(window.audioPanel()->autoPlayBox()->isEnabled());
        EXPECT_FALSE(window.audioPanel()->playButton()->isEnabled());
        EXPECT_FALSE(window.audioPanel()->volumeSlider()->isEnabled());
    } else {
        EXPECT_TRUE(window.autoPlay().isChecked());
    }
}

// The wheel anywhere in the window scrolls the passage; a drop-down list under the
// pointer keeps its choice.
TEST(MainWindow, WheelScrollsThePassageNotTheSelectors)
{
    TempProgramFolder folder;
    AppServices services(folder.path());
    AppCore core(services);
    MainWindow window(core);
    window.show();
    window.fonts().Cbwfsize.choose(16);
    // All five numbers are list indexes counted from 0: chapter 118 is Psalm 119, and verses 0 and
    // 175 are verses 1 and 176.
    window.verseGroups().select(0, { 2, 1, 118, 0, 175 }); // Psalm 119, far taller than the display
    LabelModel &labels = window.passage().labels();
    ASSERT_GT(labels.lineCount(), 10);

    // Sends one wheel event to the middle of the given widget. A delta of 120 is one notch of a
    // common mouse wheel, negative towards the operator. sendEvent returns after the event is
    // handled, so the label positions can be checked at once.
    auto turn = [&](QWidget *target, int delta) {
        const QPointF at(target->width() / 2.0, target->height() / 2.0);
        QWheelEvent event(at, target->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
            Qt::NoScrollPhase, false);
        QApplication::sendEvent(target, &event);
    };
    const double top = labels.titles()[0].top;
    turn(window.displayArea(), -120);
    // One notch moves the passage by a twentieth of the display's height. Label positions are in
    // twips, hence the conversion.
    const double step = twips::fromPixels(window.displayArea()->height()) / 20;
    EXPECT_NEAR(labels.titles()[0].top, top - step, 1.0);

    ChoiceBox *chapter = window.verseGroupPanel()->row(0).Cbz;
    turn(chapter, -120);
    // The notch over the drop-down must leave chapter index 118 alone and still scroll, so the
    // title now stands two steps above its start.
    EXPECT_EQ(std::as_const(window.verseGroups()).group(0).Cbz.index(), 118);
    EXPECT_NEAR(labels.titles()[0].top, top - 2 * step, 1.0);

    // Two notches back undo the two before, one of which was turned over the selector.
    turn(window.displayArea(), 120);
    turn(window.displayArea(), 120);
    EXPECT_NEAR(labels.titles()[0].top, top, 1.0);
}

TEST(MainWindow, DisplayMenuChoosesTheReadingSpeed)
{
    TempProgramFolder folder;
    AppServices services(folder.path());
    AppCore core(services);
    MainWindow window(core);
    QMenu *menu = window.displayMenu();
    ASSERT_TRUE(menu);
    QMenu *speed = nullptr;
    // Finds the speed menu by its nine entries, not by its text; if several submenus had nine, the
    // last would be taken. Index 4 is then the middle speed and 8 the last.
    for (QAction *item : menu->actions())
        speed = item->menu() && item->menu()->actions().size() == 9 ? item->menu() : speed;
    ASSERT_TRUE(speed);
    QAction *normal = speed->actions()[4];
    QAction *fastest = speed->actions()[8];
    EXPECT_EQ(normal->text(), QStringLiteral("正常"));
    EXPECT_TRUE(normal->isChecked());
    if (!edition::silentEdition) {
        fastest->trigger();
        // The menu action must reach the reader, and the matching transport command must show the
        // same choice.
        EXPECT_EQ(window.passage().reader().speedIndex(), 8);
        EXPECT_TRUE(core.transport().speed[8]->isChecked());
    }
}

// The window sees every key first, whatever has the focus: also an open drop-down list.
TEST(MainWindow, KeysReachTheWindowWhileADropDownIsOpen)
{
    TempProgramFolder folder;
    AppServices services(folder.path());
    AppCore core(services);
    MainWindow window(core);
    window.show();
    // The popup and its focus need a window that is really on the screen.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    ChoiceBox *category = window.verseGroupPanel()->row(0).Cbgp;
    category->showPopup();
    QWidget *list = category->view();
    list->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return list->isVisible(); }));
    // The key goes to the open list, not to the window, yet must still act as Ctrl+3, which makes
    // the third group, index 2, current.
    QTest::keyClick(list, Qt::Key_3, Qt::ControlModifier);
    EXPECT_EQ(window.verseGroups().curGroup(), 2);
    category->hidePopup();
}

// Ctrl+B and the menu item wipe the drawing only after a yes to the question; the
// question starts on "否".
TEST(MainWindow, CanvasColourAsksAndNoChangesNothing)
{
    TempProgramFolder folder;
    AppServices services(folder.path());
    AppCore core(services);
    MainWindow window(core);
    PenCanvas &canvas = core.canvas();
    canvas.setSizeTwips(6400, 4800);
    canvas.ToggleCanvas();
    // Draws one horizontal stroke, so that the image holds something a wipe would remove.
    canvas.press({ 1000, 1000 }, Qt::LeftButton, {});
    canvas.move({ 3000, 1000 }, Qt::LeftButton);
    canvas.release({ 3000, 1000 }, Qt::LeftButton);
    // QImage shares its data until one side is written to, so later drawing on the canvas leaves
    // this copy as it was.
    const QImage before = canvas.image();
    // Enter on the question takes its default button, "否": the drawing stays.
    EXPECT_TRUE(core.keys().keyDown({ vk::letter('B'), vk::Ctrl, {} }));
    EXPECT_FALSE(canvas.canvasWhite());
    EXPECT_EQ(canvas.image(), before);
    // Forgets the first question, so the exact comparison below sees one box.
    messageboxes::clearShown();

    messageboxes::setNextAnswer(false);
    // The key counts as handled even when the answer is no; true says nothing about the colour.
    EXPECT_TRUE(core.keys().keyDown({ vk::letter('B'), vk::Ctrl, {} }));
    ASSERT_EQ(
        messageboxes::shown(), QStringList { QStringLiteral("更改画布颜色|更改画布颜色会清除画布上的内容，是否继续") });
    EXPECT_FALSE(canvas.canvasWhite());
    EXPECT_EQ(canvas.image(), before);

    messageboxes::setNextAnswer(true);
    core.canvasCommands().Pbk->trigger();
    EXPECT_TRUE(canvas.canvasWhite());
    // A quarter across and a fifth down is about (1600, 960) on the 6400 by 4800 canvas, close to
    // the stroke that ran from x 1000 to 3000 at y 1000.
    EXPECT_EQ(canvas.image().pixelColor(canvas.image().width() / 4, canvas.image().height() / 5), QColor(Qt::white));
}

// A setting that cannot be stored (another program holds the database) is reported once
// and its control shows the stored value again, whichever control it was.
TEST(MainWindow, ControlsWhoseSettingCannotBeStoredShowTheStoredValue)
{
    RunningWindow running;
    AppCore &core = running.core;
    MainWindow &window = running.window;
    Settings &settings = running.services.settings();
    // Has to come before the lookups below, which search for some of these controls by object
    // name.
    window.findChild<QPushButton *>(QStringLiteral("cmdsetup"))->click(); // the music controls
    SqliteDatabase other(running.folder.database(), SqliteDatabase::OpenMode::ReadWrite);
    // SQLite keeps an exclusive transaction's lock until it ends, so each attempt of the program
    // to store a setting fails up to the ROLLBACK.
    other.exec(QStringLiteral("BEGIN EXCLUSIVE"));

    struct Control {
        const char *name;
        Settings::Key key;
    };
    const Control boxes[] = { { "AutoPlay", Settings::playauto }, { "CkLrc1", Settings::lrck1 },
        { "CkLrc2", Settings::lrck2 }, { "Ckbtrue", Settings::btrue }, { "Ckmusic", Settings::bkmusic } };
    for (const Control &c : boxes) {
        SCOPED_TRACE(c.name);
        auto *box = window.findChild<QAbstractButton *>(QLatin1String(c.name));
        ASSERT_TRUE(box);
        if (!box->isEnabled())
            continue; // the silent edition's audio controls
        const bool stored = settings.integer(c.key) != 0;
        ASSERT_EQ(box->isChecked(), stored);
        // A new spy for each control, so the count below belongs to one click.
        QSignalSpy warnings(&core, &AppCore::warningReported);
        // The click flips the box away from the stored value, so it has to be set back. Exactly
        // one warning also means that setting it back does not try to store again.
        box->click();
        EXPECT_EQ(warnings.count(), 1);
        EXPECT_EQ(settings.integer(c.key) != 0, stored);
        EXPECT_EQ(box->isChecked(), stored);
    }
    // Picks the option that is not stored, Opc1 for a stored 0 and Opc0 otherwise, because
    // clicking the checked one would change nothing.
    auto *option = window.findChild<QAbstractButton *>(
        QStringLiteral("Opc%1").arg(settings.integer(Settings::lrcopc) == 0 ? 1 : 0));
    option->click();
    EXPECT_TRUE(window.findChild<QAbstractButton *>(QStringLiteral("Opc%1").arg(settings.integer(Settings::lrcopc)))
                    ->isChecked());
    auto *volume = window.findChild<QSlider *>(QStringLiteral("SliBK"));
    const int stored = settings.integer(Settings::musicn);
    // The value must differ from the stored one, as a slider set to its present value reports no
    // change: a stored 50 is tried with 60, all others with 50.
    volume->setValue(stored == 50 ? 60 : 50);
    EXPECT_EQ(volume->value(), stored);
    other.exec(QStringLiteral("ROLLBACK"));
}
