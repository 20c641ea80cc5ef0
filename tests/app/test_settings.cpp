/*
 * These tests check that settings reach the database file and that start-up reads them back or
 * refuses the file. Each builds its own TempProgramFolder, so no state passes between them. Where
 * a test alters the database before start-up, it does so in an inner scope, closing that
 * connection before AppServices opens the file. Results are read through storedValue(), which
 * looks at the file rather than at the values held by the Settings object.
 */
#include "app/AppServices.h"
#include "platform/SqliteDatabase.h"
#include "support/TempProgramFolder.h"

#include <QProcess>
#include <QSignalSpy>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// The column name is quoted into the SQL because SQLite cannot bind identifiers as parameters. An
// empty table gives an invalid QVariant, which converts to 0 or an empty string.
QVariant storedValue(const QString &database, const char *field)
{
    SqliteDatabase db(database, SqliteDatabase::OpenMode::ReadOnly);
    auto query = db.prepare(QStringLiteral("SELECT %1 FROM save").arg(SqliteDatabase::quoted(QLatin1String(field))));
    return query.step() ? query.columnValue(0) : QVariant();
}

} // namespace

TEST(Settings, EveryChangeIsOnDiskWhenSetReturns)
{
    TempProgramFolder folder;
    AppServices services(folder.path());
    Settings &settings = services.settings();

    settings.set(Settings::whj, 7);
    // The quote and the SQL after it come back unchanged only if the value is bound or escaped,
    // never pasted into the statement.
    settings.set(Settings::btext, QStringLiteral("主日崇拜'; DROP TABLE save; --"));
    settings.set(Settings::cshow, false);
    EXPECT_EQ(storedValue(folder.database(), "whj").toInt(), 7);
    EXPECT_EQ(storedValue(folder.database(), "btext").toString(), QStringLiteral("主日崇拜'; DROP TABLE save; --"));
    EXPECT_EQ(storedValue(folder.database(), "cshow").toInt(), 0);
    settings.set(Settings::cshow, true);
    EXPECT_EQ(storedValue(folder.database(), "cshow").toInt(), -1); // flags keep the True = -1 form

    // A process killed right after a change keeps it.
    const pid_t child = fork();
    if (child == 0) {
        // The child opens its own connection, since an SQLite connection must not be used across a
        // fork.
        AppServices again(folder.path());
        again.settings().set(Settings::wsize, 12);
        ::kill(::getpid(), SIGKILL);
        // Reached only if the kill fails; _exit then keeps the child from running the rest of the
        // tests or the parent's exit handlers.
        _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(storedValue(folder.database(), "wsize").toInt(), 12);

    AppServices restarted(folder.path());
    EXPECT_EQ(restarted.settings().integer(Settings::whj), 7);
    EXPECT_EQ(restarted.settings().integer(Settings::wsize), 12);
    EXPECT_FALSE(restarted.settings().flag(Settings::ft));
}

TEST(Settings, AnotherVersionsDatabaseGetsThisVersion)
{
    TempProgramFolder folder;
    {
        SqliteDatabase db(folder.database(), SqliteDatabase::OpenMode::ReadWrite);
        db.exec(QStringLiteral("UPDATE save SET VER = 5.201, vername = 'Sorvel5.20无声版--SP1'"));
    }
    AppServices services(folder.path());
    // Compared as float, which allows a few units of rounding but still tells 5.202 from 5.201.
    EXPECT_FLOAT_EQ(float(storedValue(folder.database(), "VER").toDouble()), 5.202f);
    EXPECT_EQ(storedValue(folder.database(), "vername").toString(), edition::versionName());
}

TEST(Settings, TraditionalRunReadsTheTraditionalTables)
{
    TempProgramFolder folder;
    {
        SqliteDatabase db(folder.database(), SqliteDatabase::OpenMode::ReadWrite);
        db.exec(QStringLiteral("UPDATE save SET ft = -1"));
    }
    AppServices services(folder.path());
    EXPECT_TRUE(services.traditional());
    EXPECT_EQ(services.versionName(),
        edition::silentEdition ? QStringLiteral("Sorvel5.20無聲版--SP2") : QStringLiteral("Sorvel5.20版--SP2"));
    // Books count from 0, so 65 is the last of the 66.
    EXPECT_EQ(services.catalogue().bookFullName[65], QStringLiteral("啟示錄"));
    EXPECT_EQ(services.catalogue().categoryName[1], QStringLiteral("舊約歷史"));
    EXPECT_EQ(services.texts().verseUnit, QStringLiteral("節"));
    EXPECT_EQ(services.store().verse(0).strjw, QStringLiteral("起初，　神創造天地。"));
}

TEST(Startup, ProgramRefusesADamagedDatabaseWithAMessageAndAnError)
{
    for (const bool missing : { true, false }) {
        TempProgramFolder folder;
        QFile::remove(folder.database());
        if (!missing) {
            QFile file(folder.database());
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            // SQLite database files begin with a fixed 16-byte signature; this text lacks it, so
            // reading it as a database fails.
            file.write("not a database at all, just some text that is long enough to look like a header");
        }
        const QString program = folder.filePath(QStringLiteral("Sorvel"));
        ASSERT_TRUE(QFile::copy(QStringLiteral(SORVEL_EXECUTABLE), program));
        QFile::setPermissions(program, QFile::ReadOwner | QFile::ExeOwner);

        QProcess process;
        process.setProgram(program);
        process.start();
        // The program has to end by itself: one that waited for somebody to close a message would
        // run into this limit.
        ASSERT_TRUE(process.waitForFinished(20000));
        EXPECT_NE(process.exitCode(), 0);
        const QString shown = QString::fromUtf8(process.readAllStandardError());
        EXPECT_TRUE(shown.contains(folder.database())) << shown.toStdString();
        EXPECT_TRUE(shown.contains(QStringLiteral("错误"))) << shown.toStdString();
    }
}

TEST(Settings, AFailedWriteIsReportedAndNotTakenAsStored)
{
    TempProgramFolder folder;
    AppServices services(folder.path());
    {
        SqliteDatabase other(folder.database(), SqliteDatabase::OpenMode::ReadWrite);
        // The settings were loaded while the table still existed, so only the later write fails.
        other.exec(QStringLiteral("ALTER TABLE save RENAME TO save_gone"));
    }
    QSignalSpy failed(&services.settings(), &Settings::writeFailed);
    const int before = services.settings().integer(Settings::whj);
    services.settings().set(Settings::whj, before + 1);
    EXPECT_EQ(failed.count(), 1);
    // The value in memory stays the old one, so it does not run ahead of the file.
    EXPECT_EQ(services.settings().integer(Settings::whj), before);
}
