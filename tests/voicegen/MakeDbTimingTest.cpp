/*
 * Runs the database builder as a separate process and checks what it does with a verse timing
 * file. A good file, made by the voice generator, has to reach both verse tables; malformed files
 * have to be refused with a message that points at the line and the problem, and leave no database
 * behind. Both tests share one helper that returns the exit code and the error output.
 */
#include "VoicedChapters.h"

#include "platform/SqliteDatabase.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// An exit code of -1 stands for a run that gave none: not started, not finished in time, or
// crashed.
struct MakeDbRun {
    int exitCode = -1;
    QString errors;
};

MakeDbRun runMakeDb(const QString &database, const QString &timingFile)
{
    QProcess makedb;
    makedb.start(QStringLiteral(SORVEL_MAKEDB),
        { QStringLiteral("--data"), QStringLiteral(SORVEL_TEST_DATA_DIR), QStringLiteral("--edition"),
            QStringLiteral("voiced"), QStringLiteral("--out"), database, QStringLiteral("--timing"), timingFile });
    // False after a minute, or when the program could not be started.
    const bool finished = makedb.waitForFinished(60000);
    // The process's own code counts only after a normal exit; in every other case the result is
    // -1, which neither test takes for success.
    return { finished && makedb.exitStatus() == QProcess::NormalExit ? makedb.exitCode() : -1,
        QString::fromUtf8(makedb.readAllStandardError()) };
}

// The file is closed when the function returns, so the content is on disk before the builder
// starts. A failed ASSERT leaves only this function, not the calling test.
void writeFile(const QString &path, const QByteArray &content)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
}

} // namespace

TEST(MakeDbTiming, FillsBothVerseTables)
{
    const VoicedChapters &voiced = voicedChapters();
    ASSERT_TRUE(voiced.error.isEmpty()) << qPrintable(voiced.error);
    QTemporaryDir folder;
    const QString database = folder.filePath(QStringLiteral("bible.dat"));
    const MakeDbRun run = runMakeDb(database, voiced.timingFile);
    ASSERT_EQ(run.exitCode, 0) << qPrintable(run.errors);

    SqliteDatabase db(database, SqliteDatabase::OpenMode::ReadOnly);
    for (const char *table : { "bible", "biblef" }) {
        SCOPED_TRACE(table);
        // A table name cannot be a bound parameter, so it is put into the SQL text, and the
        // statement is prepared once for each table. The verse's serial number serves as the
        // rowid.
        auto select
            = db.prepare(QStringLiteral("SELECT soundname, soundstart, soundend, preend FROM %1 WHERE rowid = ?1")
                             .arg(QLatin1String(table)));
        for (const VerseTiming &timing : voiced.timings) {
            SCOPED_TRACE(timing.serial);
            // The statement still stands on the previous verse's row and has to be reset before a
            // new serial is bound.
            select.reset();
            select.bind(1, timing.serial);
            ASSERT_TRUE(select.step());
            EXPECT_EQ(select.columnText(0), timing.soundName);
            // The timing file keeps milliseconds.
            EXPECT_NEAR(select.columnDouble(1), timing.start, 0.0006);
            // Rounding to a millisecond shifts a time by at most 0.0005, so 0.0006 leaves a little
            // room for floating-point error.
            EXPECT_NEAR(select.columnDouble(2), timing.end, 0.0006);
            EXPECT_NEAR(select.columnDouble(3), timing.preEnd, 0.0006);
        }
        // Genesis 1:1 has no recording here.
        select.reset();
        // A verse without timing keeps an empty sound name and zero times.
        select.bind(1, 1);
        ASSERT_TRUE(select.step());
        EXPECT_EQ(select.columnText(0), QString());
        EXPECT_EQ(select.columnDouble(1), 0.0);
        EXPECT_EQ(select.columnDouble(2), 0.0);
        EXPECT_EQ(select.columnDouble(3), 0.0);
    }
}

// Each content breaks one rule: field count, serial range (31103 is one past the last verse), a
// repeated serial, an empty name, a value that is no usable number, or the order preend,
// soundstart, soundend. "nan" needs its own refusal, because comparisons with it are false and an
// order check alone could let it through. A file with only a blank line has no faulty line to
// name, so its message carries no line number.
TEST(MakeDbTiming, RefusesMalformedTimingWithoutWritingADatabase)
{
    struct BadFile {
        const char *content;
        const char *line; // where the message points
        const char *mentions; // what it names
    };
    const BadFile cases[] = {
        { "21839\t019117.mp3\t0.5\t3.2\n", ":1:", "5 tab-separated fields" },
        { "21839\t019117.mp3\t0.5\t3.2\t0.01\n0\t019117.mp3\t3.6\t5.0\t3.2\n", ":2:", "serial" },
        { "31103\t019117.mp3\t0.5\t3.2\t0.01\n", ":1:", "serial" },
        { "21839\t019117.mp3\t0.5\t3.2\t0.01\n21839\t019117.mp3\t3.6\t5.0\t3.2\n", ":2:", "line 1" },
        { "21839\t\t0.5\t3.2\t0.01\n", ":1:", "sound name" },
        { "21839\t019117.mp3\tabc\t3.2\t0.01\n", ":1:", "soundstart" },
        { "21839\t019117.mp3\t0.5\t-3.2\t0.01\n", ":1:", "soundend" },
        { "21839\t019117.mp3\t0.5\t3.2\tnan\n", ":1:", "preend" },
        { "21839\t019117.mp3\t3.5\t3.2\t0.01\n", ":1:", "after soundend" },
        { "21839\t019117.mp3\t0.5\t3.2\t0.6\n", ":1:", "after soundstart" },
        { "\n", "", "no verse timing" },
    };
    QTemporaryDir folder;
    const QString timingFile = folder.filePath(QStringLiteral("timing.tsv"));
    const QString database = folder.filePath(QStringLiteral("bible.dat"));
    for (const BadFile &bad : cases) {
        SCOPED_TRACE(bad.content);
        writeFile(timingFile, bad.content);
        const MakeDbRun run = runMakeDb(database, timingFile);
        EXPECT_NE(run.exitCode, 0);
        // The message has to hold the file name and line joined, such as "timing.tsv:2:".
        EXPECT_TRUE(run.errors.contains(QStringLiteral("timing.tsv") + QLatin1String(bad.line)))
            << qPrintable(run.errors);
        EXPECT_TRUE(run.errors.contains(QLatin1String(bad.mentions))) << qPrintable(run.errors);
        // The folder is shared by all cases, so the timing file must be the only one left after
        // each run.
        EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList { QStringLiteral("timing.tsv") });
    }
}
