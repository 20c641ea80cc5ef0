/*
 * Decides where the program may be installed and readies that folder. Paths are cleaned before
 * they are compared, and space and mount points are asked of the nearest existing folder, so a
 * target need not exist yet. Functions that can refuse return the text to show, or an empty string
 * to go on.
 */
#include "installer/TargetFolder.h"

#include "installer/Distribution.h"
#include "installer/FileCopier.h"
#include "installer/InstallerTexts.h"

#include <QDir>
#include <QFileInfo>
#include <QStorageInfo>

namespace targetfolder {

namespace {

// The nearest folder of `path` (or above it) that exists, so the space of a folder yet
// to be made can be asked.
QString existingAncestor(const QString &path)
{
    QString folder = QDir::cleanPath(path);
    // With only "/data" present, "/data/a/b" climbs to "/data/a" and then "/data". The root and
    // empty tests end the loop when nothing exists.
    while (!QFileInfo::exists(folder) && folder != QDir::rootPath() && !folder.isEmpty())
        folder = QFileInfo(folder).path();
    return folder.isEmpty() ? QDir::rootPath() : folder;
}

} // namespace

QString defaultTarget(const SystemFolders &folders, const EditionNames &names)
{
    const QString base = folders.administrator ? QStringLiteral("/opt") : folders.home + QStringLiteral("/.local/opt");
    return QDir::cleanPath(base + QLatin1Char('/') + names.programName);
}

QString fromChosen(const QString &chosen, const EditionNames &names)
{
    const QString folder = QDir::cleanPath(chosen);
    if (folder.endsWith(names.programName))
        return folder;
    // With programName "Prog", "/data" becomes "/data/Prog"; for "/" the doubled slash is cleaned
    // away, giving "/Prog".
    return QDir::cleanPath(folder + QLatin1Char('/') + names.programName);
}

QString refusal(const QString &target, const SystemFolders &folders)
{
    if (target.isEmpty() || QDir::isRelativePath(target))
        return installertexts::targetNotAbsolute;
    const QString folder = QDir::cleanPath(target);
    const QString home = QDir::cleanPath(folders.home);
    // The added slash compares whole folder names: "/home" is refused for home "/home/user", but
    // "/home/us" is not. Root needs its own test, because with the slash it would read "//" and
    // match nothing.
    if (folder == QDir::rootPath() || home == folder || home.startsWith(folder + QLatin1Char('/')))
        return installertexts::targetTooWide.arg(folder);
    return {};
}

int freeMB(const QString &target)
{
    const QStorageInfo volume(existingAncestor(target));
    // An unreadable volume counts as having no space.
    return volume.isValid() ? Distribution::roundedMB(volume.bytesAvailable()) : 0;
}

QStringList drives(const SystemFolders &folders)
{
    QStringList roots;
    for (const QStorageInfo &volume : QStorageInfo::mountedVolumes()) {
        // Requiring a device under /dev/ leaves out virtual file systems such as proc and tmpfs.
        if (volume.isValid() && volume.isReady() && !volume.isReadOnly() && volume.device().startsWith("/dev/"))
            roots << volume.rootPath();
    }
    const QString home = driveOf(folders.home);
    // The filter above may have dropped the home volume, for example when it is a network mount.
    if (!roots.contains(home))
        roots << home;
    roots.sort();
    roots.removeDuplicates();
    return roots;
}

QString driveOf(const QString &path)
{
    const QStorageInfo volume(existingAncestor(path));
    return volume.isValid() ? volume.rootPath() : QDir::rootPath();
}

QString clearOldProgram(const QString &target, const EditionNames &names)
{
    FileCopier::removeInside(target, names.databaseFile);
    FileCopier::removeInside(target, names.programName);
    // An audio folder is removed just when this edition brings its own; otherwise it stays
    // untouched.
    if (names.copyAudio)
        FileCopier::removeInside(target, QStringLiteral("bible"));
    const QDir folder(target);
    // Success is judged by what is still there, so files that never existed count as cleared.
    if (QFileInfo::exists(folder.filePath(names.databaseFile)) || QFileInfo::exists(folder.filePath(names.programName))
        || (names.copyAudio && QFileInfo::exists(folder.filePath(QStringLiteral("bible")))))
        return installertexts::programRunning;
    return {};
}

} // namespace targetfolder
