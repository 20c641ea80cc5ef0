/*
 * Gathers the current user's folders from Qt without creating them.
 */
#include "installer/SystemFolders.h"

#include <QDir>
#include <QStandardPaths>

#include <unistd.h>

SystemFolders SystemFolders::detect()
{
    SystemFolders folders;
    folders.home = QDir::homePath();
    folders.desktop = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
    folders.applications = QStandardPaths::writableLocation(QStandardPaths::ApplicationsLocation);
    folders.config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    // The effective user id decides, since it governs what the process may write.
    folders.administrator = ::geteuid() == 0;
    return folders;
}
