/*
 * Runs whole installations into temporary folders and checks the result on disk. Each test
 * prepares a TestDistribution, puts any obstacles in place, lets runAll drive the stages to their
 * end, and then looks at the final stage, the error text and the files. Besides successful runs,
 * the tests cover a blocked program file, targets that are refused and symbolic links in both
 * source and target.
 */
#include "TestDistribution.h"

#include "installer/DesktopEntry.h"
#include "installer/Installation.h"
#include "installer/InstallerTexts.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTest>

namespace {

using Stage = Installation::Stage;

// A file that cannot be opened reads as empty, so a missing file shows up as a mismatch wherever
// some content is expected.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Runs every stage; returns the bar's width before each stage ran.
std::vector<std::pair<Stage, double>> runAll(Installation &installation)
{
    std::vector<std::pair<Stage, double>> seen;
    // The limit of 100 stages keeps a test from hanging if an installation never stops running.
    // Stage and progress are noted before runNext, which changes both.
    for (int ticks = 0; installation.running() && ticks < 100; ++ticks) {
        seen.emplace_back(installation.stage(), installation.progress());
        installation.runNext();
    }
    return seen;
}

InstallPlan planFor(const TestDistribution &dist, const QString &target)
{
    return { dist.sourceDir(), target, dist.names, dist.folders() };
}

} // namespace

TEST(Installation, ADistributionWithoutTheOptionalFoldersCompletesAndTheBarFillsInSteps)
{
    TestDistribution dist;
    const QString target = dist.path() + "/apps/Sorvel无声版";
    Installation installation(planFor(dist, target));
    const auto seen = runAll(installation);

    ASSERT_EQ(installation.stage(), Stage::Done) << installation.error().toStdString();
    const std::vector<Stage> order { Stage::Load, Stage::T1, Stage::T2, Stage::T3, Stage::T4, Stage::Tfinish };
    ASSERT_EQ(seen.size(), order.size());
    for (size_t i = 0; i < order.size(); ++i)
        EXPECT_EQ(seen[i].first, order[i]);
    // The last pair was noted just before Tfinish ran, so that stage accounts for the step from
    // 0.9 to 1.0.
    EXPECT_NEAR(seen.back().second, 0.9, 1e-9); // before Tfinish
    EXPECT_DOUBLE_EQ(installation.progress(), 1.0);

    const QDir installed(target);
    // The source file was written without execute permission, so the installation has to set it.
    EXPECT_TRUE(QFileInfo(installed.filePath("Sorvel无声版")).isExecutable());
    EXPECT_TRUE(installed.exists("bibleNosound.dat"));
    EXPECT_TRUE(installed.exists("readme.txt"));
    // Optional folders missing from the source are skipped, not created empty.
    for (const char *absent : { "help", "image", "Audio", "keybt", "keybt2" })
        EXPECT_FALSE(installed.exists(absent)) << absent;
    EXPECT_EQ(readAll(installation.markerFile()), (target + "\n").toUtf8());
}

TEST(Installation, CopiesTheFoldersReplacesOldOnesAndMakesLaunchersThatStartTheProgram)
{
    TestDistribution dist;
    dist.addOptionalFolders();
    // Spaces, quotes, a dollar sign and a line break in the folder's name.
    const QString target = dist.path() + "/my \"apps\" $HOME 'x'\nnext/Sorvel无声版";
    // A file left in an existing help folder shows whether that folder is replaced or merely
    // merged with the new one.
    writeFile(target + "/help/old.jpg", "from an older version");
    Installation installation(planFor(dist, target));
    runAll(installation);
    ASSERT_EQ(installation.stage(), Stage::Done) << installation.error().toStdString();

    const QDir installed(target);
    EXPECT_FALSE(installed.exists("help/old.jpg"));
    // Names change on the way: picturebk arrives as 背景图, and common/sorvel.ini lands at the top
    // level. The distribution holds no sorvel.png, so the installation must supply it.
    for (const char *file : { "help/1.jpg", "image/red.ico", "Audio/hymn.mid", "keybt/65.gif", "keybt2/65.gif",
             "背景图/深蓝.jpg", "sorvel.ini", "sorvel.png" })
        EXPECT_TRUE(installed.exists(file)) << file;
    EXPECT_FALSE(installed.exists("背景图/notes.txt"));
    EXPECT_EQ(readAll(installation.markerFile()), (target + "\n").toUtf8());

    const QByteArray entry = readAll(installation.applicationsEntry());
    // The expected value comes from the same execValue function, so this line cannot show that the
    // quoting itself works; launching the entry below does.
    EXPECT_TRUE(entry.contains("Exec=" + DesktopEntry::execValue(installation.programFile()).toUtf8()));
    // The check above has ruled out an empty entry, so two missing files cannot pass as equal
    // here.
    EXPECT_EQ(readAll(installation.desktopEntry()), entry);

    // The menu entry starts the installed program (here a script that leaves a file).
    const QString gio = QStandardPaths::findExecutable("gio");
    // The skip ends the test here, after the file checks have already run.
    if (gio.isEmpty())
        GTEST_SKIP() << "gio is not installed; the entry's Exec line is not run";
    QProcess::execute(gio, { "launch", installation.applicationsEntry() });
    // The launch may return before the script has done its work, so the file is waited for, up to
    // 10 seconds.
    EXPECT_TRUE(QTest::qWaitFor([&] { return installed.exists("started"); }, 10000));
}

TEST(Installation, AProgramFileThatCannotBeWrittenEndsWithTheInstallationErrorAndNoMarker)
{
    TestDistribution dist;
    const QString target = dist.path() + "/apps/Sorvel无声版";
    // Creating a file below the program's own path turns that path into a folder, so the program
    // file cannot be written there.
    writeFile(target + "/Sorvel无声版/in the way", "a folder stands where the program goes");
    Installation installation(planFor(dist, target));
    runAll(installation);

    EXPECT_EQ(installation.stage(), Stage::Failed);
    EXPECT_TRUE(installation.error().startsWith(installertexts::installError));
    EXPECT_TRUE(installation.error().contains(installation.programFile()));
    // The marker and both launchers must be missing after a failure, or a broken installation
    // would look complete.
    EXPECT_FALSE(QFile::exists(installation.markerFile()));
    EXPECT_FALSE(QFile::exists(installation.applicationsEntry()));
    EXPECT_FALSE(QFile::exists(installation.desktopEntry()));
}

TEST(Installation, TheHomeFolderOrTheRootIsRefusedBeforeAnythingIsDeleted)
{
    TestDistribution dist;
    dist.addOptionalFolders();
    // An installation replaces the target's help folder, so this file would be lost if the home
    // folder were accepted as a target.
    writeFile(dist.home() + "/help/mine.txt", "the user's own");
    for (const QString &target : { dist.home(), QString("/") }) {
        Installation installation(planFor(dist, target));
        runAll(installation);
        EXPECT_EQ(installation.stage(), Stage::Failed) << target.toStdString();
        // The exact message shows that the target itself was refused, and that the run did not
        // just fail later for lack of write permission.
        EXPECT_EQ(installation.error(), installertexts::targetTooWide.arg(target));
    }
    EXPECT_TRUE(QFile::exists(dist.home() + "/help/mine.txt"));
    EXPECT_FALSE(QFile::exists(dist.home() + "/Sorvel无声版"));
}

TEST(Installation, LinksAreNeitherFollowedOutOfTheSourceNorWrittenThrough)
{
    TestDistribution dist;
    dist.addOptionalFolders();
    const QString outside = dist.path() + "/elsewhere";
    writeFile(outside + "/secret.txt", "outside the distribution");
    QFile::link(outside + "/secret.txt", dist.source("help/secret.txt"));
    // This link stays inside the distribution, so its content is expected as an ordinary file,
    // unlike the two links that lead outside.
    QFile::link(dist.source("readme.txt"), dist.source("help/readme-link.txt"));
    QFile::link(outside, dist.source("help/elsewhere"));
    // QFile::link does not replace an existing name, so the real folder has to go first.
    QDir(dist.source("keybt2")).removeRecursively();
    QFile::link(outside, dist.source("keybt2"));
    // An older installation's image folder is a link to a folder of the user's.
    const QString target = dist.path() + "/apps/Sorvel无声版";
    writeFile(dist.path() + "/photos/keep.jpg", "the user's photo");
    QDir().mkpath(target);
    // Replacing the image folder must remove only this link; deleting through it would take
    // keep.jpg, and copying through it would put red.ico among the photos.
    QFile::link(dist.path() + "/photos", target + "/image");

    Installation installation(planFor(dist, target));
    runAll(installation);
    ASSERT_EQ(installation.stage(), Stage::Done) << installation.error().toStdString();

    const QDir installed(target);
    EXPECT_FALSE(installed.exists("help/secret.txt"));
    // exists() follows links and is false for a broken one, so isSymLink is asked as well.
    EXPECT_FALSE(QFileInfo(target + "/help/elsewhere").isSymLink() || installed.exists("help/elsewhere"));
    EXPECT_FALSE(installed.exists("keybt2"));
    EXPECT_EQ(readAll(target + "/help/readme-link.txt"), QByteArray("简介"));
    EXPECT_FALSE(QFileInfo(target + "/help/readme-link.txt").isSymLink());
    EXPECT_TRUE(QFile::exists(dist.path() + "/photos/keep.jpg"));
    EXPECT_FALSE(QFile::exists(dist.path() + "/photos/red.ico"));
    EXPECT_FALSE(QFileInfo(target + "/image").isSymLink());
    EXPECT_TRUE(installed.exists("image/red.ico"));
}
