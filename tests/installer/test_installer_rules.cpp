/*
 * Checks the installer's rules without opening a window. The agreement wait and the target choice
 * take their clock and free-space query as functions, so a test sets time and disk size itself.
 * The distribution tests write and remove files between calls on one object. The tables print the
 * input of a failing row.
 */
#include "TestDistribution.h"

#include "installer/AgreementRule.h"
#include "installer/DesktopEntry.h"
#include "installer/Distribution.h"
#include "installer/InstallerTexts.h"
#include "installer/TargetChoice.h"
#include "installer/TargetFolder.h"

#include <QTemporaryDir>

// The wait is judged before the answer: 4999 ms without agreement gives TooSoon, and NotAgreed
// appears from 5000.
TEST(AgreementRule, FiveSecondsOfReadingBeforeAgreeingCounts)
{
    struct Case {
        qint64 elapsed;
        bool agreed;
        AgreementRule::Answer answer;
    };
    const Case cases[] = {
        { 0, true, AgreementRule::Answer::TooSoon },
        { 4999, true, AgreementRule::Answer::TooSoon },
        { 4999, false, AgreementRule::Answer::TooSoon },
        { 5000, false, AgreementRule::Answer::NotAgreed },
        { 5000, true, AgreementRule::Answer::Go },
        { 60000, true, AgreementRule::Answer::Go },
    };
    for (const Case &c : cases) {
        // The clock starts above zero so that the rule must take a difference: with 4999 elapsed
        // it reads 5999, and comparing the bare reading with 5000 would wrongly give Go.
        qint64 now = 1000;
        AgreementRule rule([&now] { return now; });
        rule.setAgreed(c.agreed);
        now += c.elapsed;
        EXPECT_EQ(rule.next(), c.answer) << c.elapsed << " ms, agreed " << c.agreed;
    }
}

// A trailing slash must not double the separator, and a chosen folder already ending in the
// program's name is itself the target.
TEST(TargetFolder, ChosenFolderGetsTheProgramsNameOnce)
{
    const EditionNames names = EditionNames::silent();
    const std::pair<QString, QString> cases[] = {
        { "/", "/Sorvel无声版" },
        { "/media/usb/", "/media/usb/Sorvel无声版" },
        { "/srv/apps", "/srv/apps/Sorvel无声版" },
        { "/srv/Sorvel无声版", "/srv/Sorvel无声版" },
        { "/srv/Sorvel无声版/", "/srv/Sorvel无声版" },
    };
    for (const auto &[chosen, target] : cases)
        EXPECT_EQ(targetfolder::fromChosen(chosen, names), target) << chosen.toStdString();
}

TEST(TargetFolder, DefaultIsUnderTheHomeFolderForAUserAndOptForRoot)
{
    SystemFolders folders { "/home/anna", "", "", "", false };
    EXPECT_EQ(targetfolder::defaultTarget(folders, EditionNames::silent()), "/home/anna/.local/opt/Sorvel无声版");
    folders.administrator = true;
    EXPECT_EQ(targetfolder::defaultTarget(folders, EditionNames::silent()), "/opt/Sorvel无声版");
}

TEST(TargetFolder, FoldersHoldingTheUsersOtherFilesAreRefused)
{
    const SystemFolders folders { "/home/anna", "", "", "", false };
    // True means refused. /home is refused because it contains the home folder, while /home/anna2
    // merely shares leading text with /home/anna, so a bare prefix test would be wrong.
    const std::pair<QString, bool> cases[] = {
        { "/", true },
        { "/home/anna", true },
        { "/home/anna/", true },
        { "/home", true },
        { "", true },
        { "anna/Sorvel无声版", true },
        { "/home/anna/.local/opt/Sorvel无声版", false },
        { "/opt/Sorvel无声版", false },
        { "/home/anna2", false },
    };
    for (const auto &[target, refused] : cases)
        EXPECT_EQ(!targetfolder::refusal(target, folders).isEmpty(), refused) << target.toStdString();
    EXPECT_EQ(targetfolder::refusal("/", folders), installertexts::targetTooWide.arg("/"));
}

TEST(TargetFolder, FreeSpaceIsAskedOfTheFileSystemAFolderYetToBeMadeWillBeOn)
{
    QTemporaryDir dir;
    EXPECT_GT(targetfolder::freeMB(dir.filePath("not/made/yet")), 0);
    // Nothing below dir exists, so the query has to climb to the nearest existing parent, here dir
    // itself.
    EXPECT_EQ(targetfolder::freeMB(dir.filePath("not/made/yet")), targetfolder::freeMB(dir.path()));
    const SystemFolders folders { QDir::homePath(), "", "", "", false };
    EXPECT_TRUE(targetfolder::drives(folders).contains(targetfolder::driveOf(QDir::homePath())));
}

TEST(TargetChoice, TooLittleSpaceHoldsBackNextUntilARoomierDriveIsChosen)
{
    // 59 MB is one short of the required 60, which tests the limit at its edge.
    TargetChoice choice(60, [](const QString &folder) { return folder.startsWith("/small") ? 59 : 4000; });
    choice.setTarget("/small/Sorvel无声版");
    EXPECT_FALSE(choice.enoughSpace());
    EXPECT_EQ(choice.freeMB(), 59);
    choice.setTarget("/big/Sorvel无声版");
    EXPECT_TRUE(choice.enoughSpace());
}

TEST(Distribution, RequiredSpaceCountsTheRecordingsFromTenMB)
{
    TestDistribution dist;
    const Distribution distribution(dist.sourceDir(), dist.names);
    EXPECT_EQ(distribution.requiredMB(), 50);
    writeFile(dist.source("bible/a.mp3"), QByteArray(9 * 1024 * 1024, 'x'));
    EXPECT_EQ(distribution.requiredMB(), 50);
    // Together the files make 12 MB and 600 KB, about 12.59 MB, which counts as 13. The 9 MB alone
    // stayed under ten and left the result at 50.
    writeFile(dist.source("bible/b.mp3"), QByteArray(3 * 1024 * 1024 + 600 * 1024, 'x'));
    EXPECT_EQ(distribution.requiredMB(), 50 + 13);
}

TEST(Distribution, ProductTitleComesFromTheSettingsRowAndIsEmptyWithoutADatabase)
{
    TestDistribution dist;
    const Distribution distribution(dist.sourceDir(), dist.names);
    EXPECT_TRUE(distribution.productTitle().startsWith("Sorvel")) << distribution.productTitle().toStdString();
    QFile::remove(dist.source(dist.names.databaseFile));
    writeFile(dist.source(dist.names.databaseFile), "this is no database, only text long enough to be read as one");
    EXPECT_EQ(distribution.productTitle(), QString());
    QFile::remove(dist.source(dist.names.databaseFile));
    EXPECT_EQ(distribution.productTitle(), QString());
}

TEST(DesktopEntry, ExecQuotesEveryCharacterAPathMayHold)
{
    const std::pair<QString, QString> cases[] = {
        { "/opt/Sorvel无声版/Sorvel无声版", R"("/opt/Sorvel无声版/Sorvel无声版")" },
        { "/home/a b/S", R"("/home/a b/S")" },
        { R"(/x/"q"/S)", R"("/x/\\"q\\"/S")" },
        { "/x/$HOME`id`/S", R"("/x/\\$HOME\\`id\\`/S")" },
        { "/x/100%/S", R"("/x/100%%/S")" },
        { "/x/a\\b/S", R"("/x/a\\\\b/S")" },
        { "/x/line\nbreak/S", R"("/x/line\nbreak/S")" },
    };
    for (const auto &[program, exec] : cases)
        EXPECT_EQ(DesktopEntry::execValue(program), exec) << program.toStdString();
}
