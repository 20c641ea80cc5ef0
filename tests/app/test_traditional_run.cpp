/*
 * Drives the whole program once in traditional characters and checks that a further conversion to
 * traditional would change none of the texts it shows. A stored record is altered first, then the
 * services, core and main window are built on it in that order. The test opens menus, windows and
 * message boxes one after another and gathers their texts into one set, tagged with where each was
 * found. Only at the end is the set checked, so a failure lists every leftover text together.
 */
#include "app/AppCore.h"
#include "app/AppServices.h"
#include "app/KeyBindings.h"
#include "app/MainWindow.h"
#include "appearance/PaletteView.h"
#include "appearance/SetupController.h"
#include "appearance/SetupDialog.h"
#include "appearance/StylePanel.h"
#include "canvas/PenCanvas.h"
#include "display/LabelModel.h"
#include "display/WindowModeCommands.h"
#include "history/HistoryButtons.h"
#include "history/HistoryMenus.h"
#include "history/PassageHistory.h"
#include "keyboard/VirtualKey.h"
#include "platform/FontCatalog.h"
#include "platform/MessageBoxes.h"
#include "platform/SqliteDatabase.h"
#include "search/FindWindow.h"
#include "search/QuickSearch.h"
#include "selection/LetterInput.h"
#include "selection/PickerController.h"
#include "support/TempProgramFolder.h"
#include "support/WaitFor.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

#include <set>

namespace {

// Every text a person can read in the program's windows and menus, with where it is.
class ShownTexts {
public:
    // Blank texts are dropped here, so callers pass on captions, tool-tips and titles without
    // testing them first.
    void add(const QString &where, const QString &text)
    {
        if (!text.trimmed().isEmpty())
            m_texts.emplace(where, text);
    }

    void collectWidget(QWidget *w)
    {
        // Widgets without an object name fall back to their class name, so a reported text can
        // still be traced to a kind of widget.
        const QString name
            = w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
        const QString where = (w->window() ? w->window()->objectName() : QString()) + QLatin1Char('/') + name;
        if (w->isWindow())
            add(where + QStringLiteral(" (caption)"), w->windowTitle());
        add(where + QStringLiteral(" (tool-tip)"), w->toolTip());
        if (auto *button = qobject_cast<QAbstractButton *>(w))
            add(where, button->text());
        if (auto *label = qobject_cast<QLabel *>(w))
            add(where, label->text());
        if (auto *frame = qobject_cast<QGroupBox *>(w))
            add(where, frame->title());
        if (auto *edit = qobject_cast<QLineEdit *>(w))
            add(where + QStringLiteral(" (placeholder)"), edit->placeholderText());
        if (auto *box = qobject_cast<QComboBox *>(w)) {
            for (int i = 0; i < box->count(); ++i)
                add(where + QStringLiteral(" (item)"), box->itemText(i));
        }
        // Lists and grids (not the picture chooser's file names, which stay as on disk).
        if (auto *view = qobject_cast<QAbstractItemView *>(w);
            view && view->model() && w->window()->objectName() != "Dfile") {
            // Only top-level rows are read, and at most 300 of them, which keeps long lists quick.
            // Texts further down are not checked.
            const QAbstractItemModel *model = view->model();
            for (int row = 0; row < qMin(model->rowCount(), 300); ++row) {
                for (int column = 0; column < model->columnCount(); ++column)
                    add(where + QStringLiteral(" (row)"), model->index(row, column).data().toString());
            }
        }
        if (auto *menu = qobject_cast<QMenu *>(w)) {
            add(where + QStringLiteral(" (menu)"), menu->title());
            // Hidden actions are skipped, so a menu has to be collected in the state it has when
            // open. Separators without text fall out in add().
            for (QAction *action : menu->actions()) {
                if (!action->isVisible())
                    continue;
                add(where + QLatin1Char('/') + action->objectName(), action->text());
                // Qt returns the action's own text when no tool-tip was set, so an action often
                // adds two entries to the count.
                add(where + QLatin1Char('/') + action->objectName() + QStringLiteral(" (tool-tip)"), action->toolTip());
            }
        }
    }

    // allWidgets() includes hidden widgets too: a window only has to exist, not be visible, for
    // its texts to be gathered.
    void collectAll()
    {
        for (QWidget *w : QApplication::allWidgets())
            collectWidget(w);
    }

    // Texts that still hold simplified characters: converting them changes them.
    QStringList simplifiedLeft(const Script &script) const
    {
        QStringList out;
        // A text passes when conversion leaves it as it is. For example, 诗歌 becomes 詩歌 and is
        // reported with its place.
        for (const auto &[where, text] : m_texts) {
            if (script.JToF(text) != text)
                out << where + QStringLiteral(": ") + text;
        }
        return out;
    }
    size_t count() const { return m_texts.size(); }
    QStringList all() const
    {
        QStringList out;
        for (const auto &[where, text] : m_texts)
            out << where + QStringLiteral(": ") + text;
        return out;
    }

private:
    // Keyed by place and text together: the same word in two places counts twice, but collecting a
    // widget again adds nothing new. The order also groups the failure list by place.
    std::set<std::pair<QString, QString>> m_texts;
};

void closeMenus()
{
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (auto *menu = qobject_cast<QMenu *>(w); menu && menu->isVisible())
            menu->close();
    }
}

} // namespace

// A run in traditional characters: every window and menu opened, and no fixed text left
// that converting once more would change.
TEST(TraditionalRun, NothingSimplifiedIsLeftInAnyWindowOrMenu)
{
    // Declared first so that it is destroyed last, after the window, core and services that work
    // on its database.
    TempProgramFolder folder;
    {
        // The inner scope closes this connection before the services are built on the same folder.
        // The assertion on traditional() confirms that the stored values took effect.
        SqliteDatabase db(folder.database(), SqliteDatabase::OpenMode::ReadWrite);
        db.exec(QStringLiteral("UPDATE save SET ft = -1, cshow = -1"));
    }
    AppServices services(folder.path());
    ASSERT_TRUE(services.traditional());
    const Script &script = services.script();
    AppCore core(services);
    MainWindow window(core);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    ASSERT_TRUE(waitFor([&] { return window.startupDone(); }, 3000));
    // Drops any messages from start-up, so the count at the end covers only what the steps below
    // bring up.
    messageboxes::clearShown();
    ShownTexts texts;

    // John 3:16 on the display: its title is in traditional characters.
    core.groups().choose(0, 5, 3, 2, 15, 0);
    // Chapter and verse are passed counting from zero, so 2 and 15 give 3:16. The nine characters
    // compared are exactly 約翰福音3章16節.
    EXPECT_EQ(core.passage().labels().titles[0].caption.left(9), QStringLiteral("約翰福音3章16節"));
    for (const DisplayLabel &title : core.passage().labels().titles)
        texts.add(QStringLiteral("display title"), title.caption);

    // Menus: the display's pop-up menu, the window modes, history and reading.
    QTest::mouseClick(window.displayArea(), Qt::RightButton, {}, QPoint(40, 40));
    texts.collectAll();
    closeMenus();
    window.showModeMenu();
    texts.collectAll();
    closeMenus();
    for (QMenu *menu : window.findChildren<QMenu *>()) {
        // popup() returns at once, unlike exec(), and emits aboutToShow first, so a menu filled at
        // that moment has its entries when it is read.
        menu->popup(QPoint(10, 10));
        texts.collectWidget(menu);
        menu->close();
    }

    // Secondary windows: search, palette with its picture chooser, the second screen,
    // the picker panel, the letter input, the history notice and the settings dialog.
    core.quickSearch().setText(QStringLiteral("神愛世人"));
    core.quickSearch().submit();
    window.stylePanel()->colorButton(TextStyle::Target::Verse)->click();
    if (auto *pictures = window.palette()->findChild<QPushButton *>(QStringLiteral("Cmdpic")))
        pictures->click();
    core.windowModeCommands().wdf9->trigger();
    core.picker().displayPointerMoved({ 60, 300 }, { 6400, 4800 });
    // The result is not checked: if the panel does not appear within a second, the run goes on.
    waitFor([&] { return core.picker().isVisible(); }, 1000);
    core.letterInput().tryOpen(U'y');
    KeyBindings &keys = core.keys();
    for (int i = 0; i < 2; ++i)
        keys.keyDown({ vk::PageUp, 0, QString(), false });
    QTest::qWait(500);
    core.setup().cmdsetup->trigger();
    QTest::qWait(50);
    // One pass is enough for all the windows opened above, because hidden ones are included as
    // well.
    texts.collectAll();

    // Messages: the language question, the canvas colour question, an empty search,
    // the history store question and a database that another program holds.
    window.setupDialog()->simplifiedOption()->click();
    window.setupDialog()->okButton()->click();
    window.findChild<HistoryButtons *>()->menus().MsaveJ()->trigger();
    core.canvas().ToggleCanvas();
    keys.keyDown({ 'B', vk::Ctrl, QString(), false });
    if (FindWindow *find = window.findChild<FindWindow *>()) {
        auto *text = find->findChild<QLineEdit *>(QStringLiteral("Textfind"));
        text->clear();
        // Return on the emptied box starts the empty search.
        QTest::keyClick(text, Qt::Key_Return);
    }
    {
        SqliteDatabase other(folder.database(), SqliteDatabase::OpenMode::ReadWrite);
        // The exclusive transaction on a second connection keeps the program from writing when the
        // choice below is made. It is rolled back straight afterwards so that later steps find the
        // database free.
        other.exec(QStringLiteral("BEGIN EXCLUSIVE"));
        core.groups().group(0).Cbjend.choose(1);
        other.exec(QStringLiteral("ROLLBACK"));
    }
    for (const QString &message : messageboxes::shown())
        texts.add(QStringLiteral("message box"), message);
    // The box is built but never shown; its buttons already carry their texts, and one box covers
    // Ok, Yes and No.
    auto box = messageboxes::makeBox(
        &window, QMessageBox::Question, QString(), QString(), QMessageBox::Ok | QMessageBox::Yes | QMessageBox::No);
    for (QAbstractButton *button : box->buttons())
        texts.add(QStringLiteral("message box button"), button->text());

    // Setting this variable prints every collected text with its place, for reading through by
    // eye.
    if (qEnvironmentVariableIsSet("SORVEL_DUMP_TEXTS"))
        qInfo().noquote() << texts.all().join(QLatin1Char('\n'));
    const QStringList left = texts.simplifiedLeft(script);
    EXPECT_TRUE(left.isEmpty()) << "of " << texts.count() << " texts:\n" << left.join(QLatin1Char('\n')).toStdString();
    // Guards against an empty pass: if collecting broke down, there would be nothing left to
    // convert and the check above would succeed.
    EXPECT_GT(texts.count(), 250u);
    // The letter input knows the two-character book names in both forms.
    EXPECT_EQ(script.JToF(QStringLiteral("诗歌箴言雅歌")), QStringLiteral("詩歌箴言雅歌"));
    // Likewise makes sure that the message steps really brought up boxes whose texts were checked.
    EXPECT_GE(messageboxes::shown().size(), 4);
}
