#pragma once

#include <QString>
#include <QStringList>

// Copies from the distribution folder into the installation folder. A missing source is
// no error (that part is simply not installed); a file that exists but cannot be copied
// is remembered in failures(). Symbolic links are never followed out of the source
// folder, and an existing link at a destination is replaced, never written through.
class FileCopier {
public:
    explicit FileCopier(const QString &sourceRoot);

    // Overwrites `to`. False when `from` exists but `to` could not be written.
    bool copyFile(const QString &from, const QString &to);
    // Merges the folder `from` into `to` (created when missing), overwriting files.
    void copyFolder(const QString &from, const QString &to);
    // The files directly in `fromDir` whose names match `patterns` ("*.jpg").
    void copyMatching(const QString &fromDir, const QStringList &patterns, const QString &toDir);

    const QStringList &failures() const { return m_failures; }

    // Deletes `root`/`name` (a file, a link or a whole folder, links not followed).
    // `name` must be one plain name inside `root`; anything else is refused (false).
    static bool removeInside(const QString &root, const QString &name);

private:
    // The file `path` stands for when it may be read: itself, or the target of a link
    // that stays inside the source folder; empty otherwise.
    QString readable(const QString &path) const;
    bool replaceLinkAt(const QString &path);

    QString m_sourceRoot;
    QStringList m_failures;
};
