/*
 * Decides which path a file the program writes is opened at: the one in the program folder or a
 * per-user copy. Both entry points make the same decision; firstUse() only looks, while locate()
 * may create the copy, so firstUse() must be asked first.
 */
#include "app/UserDataFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

namespace userdatafiles {

namespace {

bool keptInUserFolder(const QString &programFolder)
{
    const QSettings ini(QDir(programFolder).filePath(QStringLiteral("sorvel.ini")), QSettings::IniFormat);
    if (ini.value(QStringLiteral("program/userData")).toBool())
        return true;
    // Without the setting, a folder this user cannot write gives the same answer.
    return !QFileInfo(programFolder).isWritable();
}

} // namespace

QString userFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/sorvel");
}

bool firstUse(const QString &programFile)
{
    const QFileInfo original(programFile);
    const bool writable = !original.exists() || original.isWritable();
    if (!original.exists() || (writable && !keptInUserFolder(original.path())))
        return false;
    return !QFileInfo::exists(QDir(userFolder()).filePath(original.fileName()));
}

QString locate(const QString &programFile)
{
    const QFileInfo original(programFile);
    const bool writable = !original.exists() || original.isWritable();
    if (writable && !keptInUserFolder(original.path()))
        return programFile;
    const QString copy = QDir(userFolder()).filePath(original.fileName());
    // An existing copy wins, so later changes to the program folder's file never overwrite the
    // user's.
    if (QFileInfo::exists(copy) || !original.exists())
        return QFileInfo::exists(copy) ? copy : programFile;
    // Copied under a temporary name first: a half-written copy is never taken for one.
    const QString part = copy + QStringLiteral(".part");
    // QFile::copy refuses an existing target, so a leftover part file would block every later
    // attempt.
    QFile::remove(part);
    if (!QDir().mkpath(userFolder()) || !QFile::copy(programFile, part))
        return programFile;
    // QFile::copy carries over the source's permissions; a read-only original would give an
    // unwritable copy.
    QFile::setPermissions(part, QFile::ReadOwner | QFile::WriteOwner);
    return QFile::rename(part, copy) ? copy : programFile;
}

} // namespace userdatafiles
