#include "app/AppCore.h"
#include "app/AppServices.h"
#include "app/MainWindow.h"
#include "platform/FontCatalog.h"
#include "platform/MessageBoxes.h"
#include "platform/SqliteDatabase.h"
#include "selection/ChoiceViews.h"
#include "selection/VerseGroupPanel.h"
#include "support/TempProgramFolder.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QCryptographicHash>
#include <QFileInfo>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

QByteArray hashOf(const QString &file)
{
    QFile f(file);
    f.open(QIODevice::ReadOnly);
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

// The core of a running program on a copy of the database, showing Psalm 23:1-6.
struct RunningProgram {
    TempProgramFolder folder;
    AppServices services { folder.path() };
    AppCore core { services };

    RunningProgram()
    {
        core.restore(fontcatalog::chineseFamilies());
        core.passage().setDisplaySize(6400, 4800, 6400, 4800);
        core.groups().select(0, { 2, 1, 22, 0, 5 });
    }
};

} // namespace

// A database that another program holds locked, or that was damaged while the program
// runs: the operator gets the "错误" box naming the file, the passage on the screen stays,
// nothing is written and the program goes on.
TEST(AppCore, StoreErrorsWhileRunningAreReportedAndChangeNothing)
{
    enum class Damage { LockedByAnotherProgram, OverwrittenWithGarbage };
    for (Damage damage : { Damage::LockedByAnotherProgram, Damage::OverwrittenWithGarbage }) {
        SCOPED_TRACE(int(damage));
        RunningProgram program;
        PassageController &passage = program.core.passage();
        const QString title = passage.labels().titles()[0].caption;
        const int lines = passage.labels().lineCount();
        ASSERT_GT(lines, 0);
        QSignalSpy errors(&program.core, &AppCore::errorReported);
        QSignalSpy warnings(&program.core, &AppCore::warningReported);

        std::unique_ptr<SqliteDatabase> other;
        if (damage == Damage::LockedByAnotherProgram) {
            other = std::make_unique<SqliteDatabase>(program.folder.database(), SqliteDatabase::OpenMode::ReadWrite);
            other->exec(QStringLiteral("BEGIN EXCLUSIVE"));
        } else {
            QFile file(program.folder.database());
            ASSERT_TRUE(file.open(QIODevice::ReadWrite));
            file.write(QByteArray(8192, 'x'));
        }
        const QByteArray before = hashOf(program.folder.database());

        program.core.groups().choose(0, VerseGroups::LastVerse, 2); // 23:1-3
        ASSERT_EQ(errors.count(), 1);
        EXPECT_EQ(errors[0][0].toString(), QStringLiteral("错误"));
        EXPECT_TRUE(errors[0][1].toString().contains(QFileInfo(program.folder.database()).fileName()));
        EXPECT_EQ(passage.labels().titles()[0].caption, title);
        EXPECT_EQ(passage.labels().lineCount(), lines);

        // A setting chosen meanwhile cannot be stored: it is reported and not kept.
        const int size = program.core.fonts().Cbwfsize.index();
        program.core.fonts().Cbwfsize.choose(size == 3 ? 4 : 3);
        EXPECT_EQ(warnings.count(), 1);
        EXPECT_EQ(program.core.fonts().Cbwfsize.index(), size);
        EXPECT_EQ(hashOf(program.folder.database()), before);

        if (other) {
            // Once the other program lets go, the same choice shows.
            other->exec(QStringLiteral("ROLLBACK"));
            program.core.groups().choose(0, VerseGroups::LastVerse, 2);
            EXPECT_EQ(errors.count(), 1);
            EXPECT_NE(passage.labels().titles()[0].caption, title);
        }
    }
}

// Every box speaks the program's language.
TEST(AppCore, MessageBoxesUseTheProgramsOwnButtonTexts)
{
    auto question = messageboxes::makeBox(nullptr, QMessageBox::Question, QStringLiteral("提示："), QStringLiteral("?"),
        QMessageBox::Yes | QMessageBox::No);
    EXPECT_EQ(question->button(QMessageBox::Yes)->text(), QStringLiteral("是"));
    EXPECT_EQ(question->button(QMessageBox::No)->text(), QStringLiteral("否"));
    auto error = messageboxes::makeBox(
        nullptr, QMessageBox::Critical, QStringLiteral("错误"), QStringLiteral("!"), QMessageBox::Ok);
    EXPECT_EQ(error->button(QMessageBox::Ok)->text(), QStringLiteral("确定"));
}

// A stored setting reaches the display through its change: a new size lays the passage
// out again, a colour recolours it, a reading option reaches the reader.
TEST(AppCore, StoredSettingsReachTheDisplay)
{
    RunningProgram program;
    PassageController &passage = program.core.passage();
    Settings &settings = program.services.settings();
    const double lineHeight = passage.labels().line(1).height;
    settings.set(Settings::wsize, 3);
    EXPECT_EQ(program.core.fonts().Cbwfsize.index(), 3);
    program.core.fonts().Cbwfsize.choose(12);
    EXPECT_EQ(settings.integer(Settings::wsize), 12);
    EXPECT_GT(passage.labels().line(1).height, lineHeight);

    settings.setMany({ { Settings::wfcolor, 0x0000FF }, { Settings::tcolor, 0x00FF00 } });
    EXPECT_EQ(passage.labels().line(1).color, QColor(255, 0, 0));
    EXPECT_EQ(passage.labels().titles()[0].color, QColor(0, 255, 0));

    settings.set(Settings::playtime, 5);
    EXPECT_EQ(passage.follower().scrollPeriod(), 28);
}

// The narrow verse selectors open lists wide enough to read every number.
TEST(AppCore, DropDownListsAreAsWideAsTheirWidestItem)
{
    TempProgramFolder folder;
    AppServices services(folder.path());
    AppCore core(services);
    MainWindow window(core);
    window.show();
    core.groups().select(0, { 2, 1, 118, 0, 175 }); // Psalm 119:1-176
    for (ChoiceBox *box : { window.verseGroupPanel()->row(0).Cbj, window.verseGroupPanel()->row(0).Cbjend }) {
        box->showPopup();
        QAbstractItemView *view = box->view();
        const int last = box->count() - 1;
        const QModelIndex widest = view->model()->index(last, 0);
        const int needed = view->fontMetrics().horizontalAdvance(box->itemText(last));
        EXPECT_GE(view->viewport()->width(), needed) << box->objectName().toStdString();
        EXPECT_GE(view->visualRect(widest).width(), needed);
        box->hidePopup();
    }
}
