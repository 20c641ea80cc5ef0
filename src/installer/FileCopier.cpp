/*
 * Copies files and folder trees, keeping reads inside the source root and deletions inside a given
 * folder. Each copy first resolves its source through readable(), where an empty answer means
 * there is nothing to install and is no failure. Failures are collected while the remaining
 * entries go on, so the caller can judge the whole run at the end.
 */
#include "installer/FileCopier.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

namespace {

bool removeTree(const QString &path)
{
    const QFileInfo info(path);
    if (info.isSymLink() || !info.isDir())
        return QFile::remove(path);
    // System also lists broken links and special files, which would otherwise stay behind and make
    // rmdir() fail.
    QDirIterator entries(path, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    bool removed = true;
    // The recursive call stands left of && so that the other entries are still deleted after one
    // fails.
    while (entries.hasNext())
        removed = removeTree(entries.next()) && removed;
    return QDir().rmdir(path) && removed;
}

bool isInside(const QString &path, const QString &root)
{
    // The added slash keeps /data/src2 from counting as inside /data/src.
    return path == root || path.startsWith(root + QLatin1Char('/'));
}

} // namespace

FileCopier::FileCopier(const QString &sourceRoot)
    : m_sourceRoot(QFileInfo(sourceRoot).canonicalFilePath())
{
}

QString FileCopier::readable(const QString &path) const
{
    const QFileInfo info(path);
    if (!info.exists())
        return {};
    const QString real = info.canonicalFilePath();
    return !m_sourceRoot.isEmpty() && isInside(real, m_sourceRoot) ? real : QString();
}

bool FileCopier::replaceLinkAt(const QString &path)
{
    const QFileInfo info(path);
    return !info.isSymLink() || QFile::remove(path);
}

bool FileCopier::copyFile(const QString &from, const QString &to)
{
    const QString source = readable(from);
    if (source.isEmpty() || !QFileInfo(source).isFile())
        return true;
    const QFileInfo target(to);
    // QFile::copy() refuses an existing destination, so a link or an older file has to go first.
    bool copied = replaceLinkAt(to) && (!target.exists() || target.isSymLink() || QFile::remove(to));
    copied = copied && QFile::copy(source, to);
    // Owner rights are added so that the copy of a read-only source can be changed later.
    if (copied)
        QFile::setPermissions(to, QFile::permissions(source) | QFile::ReadOwner | QFile::WriteOwner);
    else
        m_failures << to;
    return copied;
}

void FileCopier::copyFolder(const QString &from, const QString &to)
{
    const QString source = readable(from);
    // Linked folders are skipped even when they point inside the source, which also keeps a link
    // to a parent from recursing endlessly.
    if (source.isEmpty() || !QFileInfo(source).isDir() || QFileInfo(from).isSymLink())
        return;
    if (!replaceLinkAt(to) || !QDir().mkpath(to)) {
        m_failures << to;
        return;
    }
    QDirIterator entries(source, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    while (entries.hasNext()) {
        const QString entry = entries.next();
        const QString destination = QDir(to).filePath(entries.fileName());
        if (QFileInfo(entry).isDir())
            copyFolder(entry, destination);
        else
            copyFile(entry, destination);
    }
}

void FileCopier::copyMatching(const QString &fromDir, const QStringList &patterns, const QString &toDir)
{
    const QString source = readable(fromDir);
    if (source.isEmpty())
        return;
    const QStringList names = QDir(source).entryList(patterns, QDir::Files | QDir::Hidden);
    for (const QString &name : names)
        copyFile(QDir(source).filePath(name), QDir(toDir).filePath(name));
}

bool FileCopier::removeInside(const QString &root, const QString &name)
{
    if (root.isEmpty() || name.isEmpty() || name == QLatin1String(".") || name == QLatin1String("..")
        || name.contains(QLatin1Char('/')))
        return false;
    const QString path = QDir(root).filePath(name);
    const QFileInfo info(path);
    // A broken link does not count as existing, so it is tested separately; an absent name counts
    // as removed.
    if (!info.exists() && !info.isSymLink())
        return true;
    return removeTree(path);
}
