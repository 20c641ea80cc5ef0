/*
 * Runs ProcessRestart against real processes and a real event loop. A small shell script stands in
 * for the program and writes down its arguments and working folder, which the test reads back. The
 * other tests cover a start that fails and request(), which only ends the loop and marks the
 * restart as wanted.
 */
#include "platform/ProgramRestart.h"
#include "support/WaitFor.h"

#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

TEST(ProgramRestart, StartsTheProgramWithItsArgumentsInItsFolder)
{
    QTemporaryDir dir;
    const QString program = dir.filePath(QStringLiteral("program"));
    const QString record = dir.filePath(QStringLiteral("started.txt"));
    {
        // The block closes the file before it is executed; a script still open for writing may be
        // incomplete or refused.
        QFile script(program);
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        // The script renames its finished output, so started.txt is complete as soon as it exists.
        script.write(
            QStringLiteral("#!/bin/sh\necho \"$@\" > started.tmp\npwd >> started.tmp\nmv started.tmp started.txt\n")
                .toUtf8());
    }
    QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    ProcessRestart restart(program, { QStringLiteral("-a"), QStringLiteral("经文") }, dir.path());
    QString reason;
    ASSERT_TRUE(restart.startAgain(&reason)) << reason.toStdString();
    ASSERT_TRUE(waitFor([&] { return QFile::exists(record); }, 10000));
    QFile started(record);
    ASSERT_TRUE(started.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(started.readAll()).split(QLatin1Char('\n'));
    EXPECT_EQ(lines.value(0), QStringLiteral("-a 经文"));
    EXPECT_EQ(lines.value(1), dir.path());
}

TEST(ProgramRestart, AProgramThatCannotStartIsReported)
{
    QTemporaryDir dir;
    const QString missing = dir.filePath(QStringLiteral("gone"));
    ProcessRestart restart(missing, {}, dir.path());
    QString reason;
    EXPECT_FALSE(restart.startAgain(&reason));
    EXPECT_TRUE(reason.contains(missing));
}

TEST(ProgramRestart, RequestEndsTheEventLoop)
{
    ProcessRestart restart(QStringLiteral("/bin/true"), {}, QStringLiteral("/"));
    EXPECT_FALSE(restart.requested());
    QEventLoop loop;
    QTimer::singleShot(0, [&restart] { restart.request(); });
    // Exit code 7 tells a timeout from the 0 that request() must give.
    QTimer::singleShot(5000, &loop, [&loop] { loop.exit(7); });
    EXPECT_EQ(loop.exec(), 0);
    EXPECT_TRUE(restart.requested());
}
