/*
 * Runs the import of an old database along its two routes, the button in the settings dialog and
 * the offer at a user's first start. The file chooser, the message boxes and the restart are
 * replaced by prepared answers and records, so each test sets the next file and answer before the
 * step that uses them. Results are judged from outside: a hash shows whether a database file
 * changed, and the banner text shows whose data it holds.
 */
#include "app/AppCore.h"
#include "app/AppServices.h"
#include "app/Edition.h"
#include "app/LegacyImportFlow.h"
#include "app/MainWindow.h"
#include "app/UserDataFiles.h"
#include "appearance/SetupController.h"
#include "appearance/SetupDialog.h"
#include "platform/FileChooser.h"
#include "platform/MessageBoxes.h"
#include "platform/ProgramRestart.h"
#include "platform/SqliteDatabase.h"
#include "support/TempProgramFolder.h"

#include <QAction>
#include <QCryptographicHash>
#include <QDir>
#include <QPushButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Gives a writable private copy of the old database. When the fixture is absent the copy fails
// quietly and the returned path names no file, which REQUIRE_OLD_FILE turns into a skip.
QString oldFile(const QTemporaryDir &dir)
{
    const QString copy = dir.filePath(QStringLiteral("bibleNosound.dat"));
    QFile::copy(QDir(QStringLiteral(SORVEL_LEGACY_FIXTURES)).filePath(QStringLiteral("legacy-bibleNosound.dat")), copy);
    // QFile::copy takes over the source's permissions, so a copy of a read-only fixture would be
    // read-only too.
    QFile::setPermissions(copy, QFile::ReadOwner | QFile::WriteOwner);
    return copy;
}

QByteArray hashOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256)
                                          : QByteArray();
}

// Reads the text from the first row of the save table; a table without rows gives an empty string.
QString banner(const QString &database)
{
    SqliteDatabase db(database, SqliteDatabase::OpenMode::ReadOnly);
    auto query = db.prepare(QStringLiteral("SELECT btext FROM save"));
    return query.step() ? query.columnText(0) : QString();
}

// Notes the request instead of restarting, which would end the test process.
struct RecordedRestart : ProgramRestart {
    bool requested = false;
    void request() override { requested = true; }
};

const QString welcome = QStringLiteral("欢迎参加主日崇拜");

// Has to be a macro: GTEST_SKIP returns from the function it stands in, so inside a helper it
// would leave the test running.
#define REQUIRE_OLD_FILE(path)                                                                                         \
    if (!QFile::exists(path))                                                                                          \
    GTEST_SKIP() << "the old-format fixtures are not in " SORVEL_LEGACY_FIXTURES

} // namespace

// "导入旧版数据…" in the settings dialog: a cancelled chooser does nothing, a file that is
// not a database is refused with nothing written, the old database is taken and the
// program offers to start again with it.
TEST(LegacyImportFlow, SettingsDialogImportsAndOffersARestart)
{
    QTemporaryDir dir;
    const QString old = oldFile(dir);
    REQUIRE_OLD_FILE(old);
    TempProgramFolder folder;
    AppServices services(folder.path());
    AppCore core(services);
    RecordedRestart restart;
    core.setup().setRestart(&restart);
    MainWindow window(core);
    core.setup().cmdsetup->trigger();
    SetupDialog *dialog = window.setupDialog();
    ASSERT_TRUE(dialog);
    QPushButton *button = dialog->importButton();
    EXPECT_EQ(button->text(), QStringLiteral("导入旧版数据…"));
    // Taken after the window is built, so that settings stored during start-up do not count as a
    // change.
    const QByteArray before = hashOf(folder.database());
    messageboxes::clearShown();

    // An empty name is what a cancelled chooser gives.
    filechooser::setNextFile(QString());
    button->click();
    EXPECT_TRUE(messageboxes::shown().isEmpty());

    // The next line creates this file without content, or empties it, so the chooser offers
    // something that exists but is no old database.
    filechooser::setNextFile(folder.filePath(QStringLiteral("sorvel.ini")));
    QFile(folder.filePath(QStringLiteral("sorvel.ini"))).open(QIODevice::WriteOnly);
    button->click();
    ASSERT_EQ(messageboxes::shown().size(), 1);
    // Shown boxes are recorded as "title|text", so this prefix tests the title.
    EXPECT_TRUE(messageboxes::shown().front().startsWith(QStringLiteral("错误|")))
        << messageboxes::shown().front().toStdString();
    EXPECT_EQ(hashOf(folder.database()), before);
    EXPECT_FALSE(restart.requested);

    messageboxes::clearShown();
    filechooser::setNextFile(old);
    // Prepares the yes to the restart question, which is in the same box that reports the import.
    messageboxes::setNextAnswer(true);
    button->click();
    ASSERT_EQ(messageboxes::shown().size(), 1);
    EXPECT_TRUE(messageboxes::shown().front().contains(QStringLiteral("重新启动")))
        << messageboxes::shown().front().toStdString();
    EXPECT_TRUE(restart.requested);
    EXPECT_EQ(banner(folder.database()), welcome);
}

// The first start of a per-user installation offers the import before the program opens
// the user's new database; the second start asks nothing.
TEST(LegacyImportFlow, FirstStartOfAUserOffersTheImport)
{
    QTemporaryDir dir;
    const QString old = oldFile(dir);
    REQUIRE_OLD_FILE(old);
    QTemporaryDir home;
    // The environment belongs to the whole process, so both values are kept and put back at the
    // end for later tests.
    const QByteArray savedHome = qgetenv("HOME");
    const QByteArray savedData = qgetenv("XDG_DATA_HOME");
    qputenv("HOME", home.path().toUtf8());
    // By the XDG convention this variable takes precedence over HOME, and would lead away from the
    // temporary home.
    qunsetenv("XDG_DATA_HOME");
    TempProgramFolder folder;
    {
        QFile ini(folder.filePath(QStringLiteral("sorvel.ini")));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write("[program]\nuserData=true\n");
    }
    // The import must land in the user's copy; this hash later shows that the database in the
    // program folder was left alone.
    const QByteArray shipped = hashOf(folder.database());
    messageboxes::clearShown();
    messageboxes::setNextAnswer(true);
    filechooser::setNextFile(old);
    LegacyImportFlow::offerAtFirstStart(folder.path(), edition::silentEdition);
    ASSERT_EQ(messageboxes::shown().size(), 2); // the question, then the report
    const QString copy = userdatafiles::locate(folder.database());
    EXPECT_NE(copy, folder.database());
    EXPECT_EQ(banner(copy), welcome);
    EXPECT_EQ(hashOf(folder.database()), shipped);

    messageboxes::clearShown();
    LegacyImportFlow::offerAtFirstStart(folder.path(), edition::silentEdition);
    EXPECT_TRUE(messageboxes::shown().isEmpty());
    qputenv("HOME", savedHome);
    // An unset variable was read as empty, so it stays unset instead of being set to an empty
    // string.
    if (!savedData.isEmpty())
        qputenv("XDG_DATA_HOME", savedData);
}
