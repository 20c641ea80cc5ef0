#include "app/AppCore.h"
#include "app/AppServices.h"
#include "app/KeyBindings.h"
#include "app/MainWindow.h"
#include "app/PassageController.h"
#include "canvas/PenCanvas.h"
#include "display/LabelModel.h"
#include "platform/SqliteDatabase.h"
#include "selection/LetterInput.h"
#include "support/TempProgramFolder.h"

#include <QApplication>
#include <QKeyEvent>
#include <QRandomGenerator>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// The verse tables' texts and timings: what only the maintenance mode may write (the
// keys do store settings and history, as choosing by hand does).
QString verseTables(const QString &file)
{
    SqliteDatabase db(file, SqliteDatabase::OpenMode::ReadOnly);
    QString summary;
    for (const char *table : { "bible", "biblef" }) {
        auto q = db.prepare(QStringLiteral("SELECT count(*), total(soundstart), total(soundend), total(preend), "
                                           "total(length(strjw)) FROM %1")
                                .arg(QString::fromLatin1(table)));
        q.step();
        for (int c = 0; c < 5; ++c)
            summary += QString::number(q.columnDouble(c), 'g', 17) + QLatin1Char(' ');
    }
    return summary;
}

} // namespace

// Random keys at the real main window: nothing crashes or throws, and the verse tables
// are not written (the timing maintenance mode is never entered: Ctrl+Alt+E is left out,
// as is Alt+F4, which would end the run).
TEST(KeyFuzz, RandomKeysAtTheMainWindow)
{
    TempProgramFolder folder;
    const QString before = verseTables(folder.database());
    {
        AppServices services(folder.path());
        AppCore core(services);
        MainWindow window(core);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        window.verseGroups().select(0, { 2, 1, 22, 0, 5 });

        const int keys[] = { Qt::Key_PageUp, Qt::Key_PageDown, Qt::Key_End, Qt::Key_Home, Qt::Key_Left, Qt::Key_Right,
            Qt::Key_Up, Qt::Key_Down, Qt::Key_Insert, Qt::Key_Delete, Qt::Key_Return, Qt::Key_Escape, Qt::Key_F3,
            Qt::Key_F4, Qt::Key_F5, Qt::Key_F6, Qt::Key_F7, Qt::Key_F8, Qt::Key_F9, Qt::Key_F12, Qt::Key_Backspace,
            Qt::Key_Space, Qt::Key_Minus, Qt::Key_Plus, Qt::Key_Less, Qt::Key_Greater, Qt::Key_Colon };
        const Qt::KeyboardModifiers modifiers[] = { Qt::NoModifier, Qt::NoModifier, Qt::NoModifier, Qt::ShiftModifier,
            Qt::ControlModifier, Qt::AltModifier };
        QRandomGenerator random(20261215);
        int sent = 0;
        for (int i = 0; i < 100000; ++i) {
            int key;
            QString text;
            const int kind = random.bounded(3);
            if (kind == 0) {
                key = keys[random.bounded(int(std::size(keys)))];
            } else if (kind == 1) {
                key = Qt::Key_A + random.bounded(26);
                text = QChar(u'a' + (key - Qt::Key_A));
            } else {
                key = Qt::Key_0 + random.bounded(10);
                text = QChar(u'0' + (key - Qt::Key_0));
            }
            Qt::KeyboardModifiers mods = modifiers[random.bounded(int(std::size(modifiers)))];
            if (mods == Qt::AltModifier && key == Qt::Key_F4)
                continue;
            if (mods == Qt::ControlModifier && key == Qt::Key_E && random.bounded(2))
                mods |= Qt::ShiftModifier; // never Ctrl+Alt+E
            const bool repeat = random.bounded(8) == 0;
            QWidget *target = QApplication::focusWidget() ? QApplication::focusWidget() : &window;
            if (target->window() != &window)
                target = &window;
            QKeyEvent press(QEvent::KeyPress, key, mods, text, repeat);
            QKeyEvent release(QEvent::KeyRelease, key, mods, text, repeat);
            QApplication::sendEvent(target, &press);
            QApplication::sendEvent(target, &release);
            if (++sent % 500 == 0)
                QApplication::processEvents();
        }
        EXPECT_FALSE(core.keys().timingEditMode());
        // The keys still do what they should afterwards: back in the main window with the
        // canvas and the letter input closed, Ctrl+2 makes group 2 current and Ctrl+1
        // shows group 1's passage.
        QApplication::processEvents();
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (w != &window && w->isVisible())
                w->close();
        }
        window.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
        if (core.canvas().shown())
            core.canvas().ToggleCanvas();
        core.letterInput().close();
        window.verseGroups().select(0, { 2, 1, 22, 0, 5 });
        const auto command = [&window](Qt::Key key) {
            QWidget *target = QApplication::focusWidget() ? QApplication::focusWidget() : &window;
            ASSERT_EQ(target->window(), &window);
            QTest::keyClick(target, key, Qt::ControlModifier);
        };
        command(Qt::Key_2);
        EXPECT_EQ(core.groups().curGroup(), 1);
        command(Qt::Key_1);
        EXPECT_EQ(core.groups().curGroup(), 0);
        EXPECT_TRUE(core.groups().isShown(0));
        EXPECT_GT(core.passage().labels().lineCount(), 0);
        // Close every window the keys opened.
        for (QWidget *w : QApplication::topLevelWidgets())
            w->close();
    }
    EXPECT_EQ(verseTables(folder.database()), before) << "keys changed the verse tables";
}
