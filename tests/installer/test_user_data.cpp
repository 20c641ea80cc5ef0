/*
 * Checks where the program keeps its data: in its own folder, or in a copy under the user's folder
 * when the program folder is marked as packaged or cannot be written. A HomeFolder has to exist
 * before the first lookup, so that copies land in a temporary home. Hashes taken before and after
 * a start show which of the two files was changed.
 */
#include "app/AppServices.h"
#include "app/UserDataFiles.h"
#include "support/TempProgramFolder.h"

#include <QCryptographicHash>
#include <QTemporaryDir>

#include <unistd.h>

namespace {

QByteArray hashOf(const QString &path)
{
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
}

class HomeFolder {
public:
    HomeFolder()
        : m_saved(qgetenv("HOME"))
    {
        qputenv("HOME", m_home.path().toUtf8());
        // XDG_DATA_HOME takes precedence over HOME for user data, so leaving it set would send the
        // copies outside the temporary home.
        qunsetenv("XDG_DATA_HOME");
    }
    ~HomeFolder() { qputenv("HOME", m_saved); }

private:
    QTemporaryDir m_home;
    QByteArray m_saved;
};

} // namespace

TEST(UserDataFiles, AWritableProgramFolderKeepsItsOwnFiles)
{
    HomeFolder home;
    TempProgramFolder folder;
    EXPECT_EQ(userdatafiles::locate(folder.database()), folder.database());
}

TEST(UserDataFiles, APackagedProgramFolderIsCopiedOnceToTheUsersFolderAndUsedFromThere)
{
    HomeFolder home;
    TempProgramFolder folder;

    {
        // The folder stays writable here, so this setting alone must cause the copy.
        QFile ini(folder.filePath("sorvel.ini"));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write("[program]\nuserData=true\n");
    }
    const QByteArray shipped = hashOf(folder.database());
    const QString copy = userdatafiles::userFolder() + "/" + QFileInfo(folder.database()).fileName();
    {
        // The block ends the services before the files are hashed, so the changed setting is
        // compared after the database is closed.
        AppServices services(folder.path());
        EXPECT_EQ(services.store().file(), copy);
        services.settings().set(Settings::whj, services.settings().integer(Settings::whj) + 1);
    }
    EXPECT_EQ(hashOf(folder.database()), shipped);
    const QByteArray changed = hashOf(copy);
    EXPECT_NE(changed, shipped);
    // The second start uses the copy as it is.
    EXPECT_EQ(userdatafiles::locate(folder.database()), copy);
    EXPECT_EQ(hashOf(copy), changed);
    EXPECT_EQ(userdatafiles::locate(folder.filePath("sorvel.ini")), userdatafiles::userFolder() + "/sorvel.ini");
}

TEST(UserDataFiles, AProgramFolderTheUserCannotWriteIsCopiedToo)
{
    // Permission bits do not stop root, so the folder would still count as writable.
    if (::geteuid() == 0)
        GTEST_SKIP() << "root can write every folder";
    HomeFolder home;
    TempProgramFolder folder;
    QFile::setPermissions(folder.path(), QFile::ReadOwner | QFile::ExeOwner);
    const QString located = userdatafiles::locate(folder.database());
    // Write permission returns before the check so that the temporary folder can be deleted
    // whatever the result.
    QFile::setPermissions(folder.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_EQ(located, userdatafiles::userFolder() + "/" + QFileInfo(folder.database()).fileName());
}
