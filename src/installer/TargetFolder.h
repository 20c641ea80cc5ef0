#pragma once

#include "installer/EditionNames.h"
#include "installer/SystemFolders.h"

#include <QString>
#include <QStringList>

// The rules of the installation folder: where it goes by default, what the folder
// chooser makes of a choice, whether there is room, and which folders are never used.
namespace targetfolder {

// ~/.local/opt/<program> for a user, /opt/<program> for root.
QString defaultTarget(const SystemFolders &folders, const EditionNames &names);
// The chooser's folder with "/<program>" appended, unless it already ends in it.
QString fromChosen(const QString &chosen, const EditionNames &names);

// Why `target` must not be installed into (the installer deletes folders inside it), or
// empty: a relative path, the root folder, the home folder or a folder above it.
QString refusal(const QString &target, const SystemFolders &folders);

// Free space, in whole MB rounded, of the file system `target` will be on (it need not
// exist yet).
int freeMB(const QString &target);

// The mounted file systems that hold real disks, as their mount points; the file system
// of the home folder is always among them.
QStringList drives(const SystemFolders &folders);
// The mount point `path` lies on.
QString driveOf(const QString &path);

// Removes an earlier installation's program and database from `target` and tells why the
// installation cannot go on when they are still there (a running program holds them);
// empty when it can.
QString clearOldProgram(const QString &target, const EditionNames &names);

} // namespace targetfolder
