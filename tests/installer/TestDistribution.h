/*
 * Builds a throwaway file tree in which an installation can run without touching the real home
 * folder. Every path comes from one QTemporaryDir, which deletes the tree when the object is
 * destroyed, so the object must outlive the installation that uses its paths. Tests also call
 * writeFile themselves to put extra files or obstacles in place.
 */
#pragma once

#include "installer/EditionNames.h"
#include "installer/SystemFolders.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// Missing parent folders are created and an existing file is overwritten. A failed ASSERT_TRUE
// leaves only this function, so the calling test carries on.
inline void writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write(bytes);
}

// A temporary home folder, a small distribution inside the temporary folder and room
// for installation folders: the least an installation needs (program, database,
// readme), the optional folders only when asked.
class TestDistribution {
public:
    TestDistribution()
    {
        EXPECT_TRUE(m_dir.isValid());
        QDir(m_dir.path()).mkpath(QStringLiteral("home/Desktop"));
        QDir(m_dir.path()).mkpath(QStringLiteral("dist"));
        QFile::copy(QStringLiteral(SORVEL_TEST_DATABASE), source(names.databaseFile));
        // When run, this script creates `started` next to itself, which is how a test sees that a
        // launcher really started the program.
        writeFile(source(QStringLiteral("vezi.dat")), "#!/bin/sh\ntouch \"$(dirname \"$0\")/started\"\n");
        writeFile(source(QStringLiteral("readme.txt")), "简介");
        writeFile(source(QStringLiteral("space.txt")), "");
    }

    void addOptionalFolders()
    {
        writeFile(source(QStringLiteral("keybt/65.gif")), "A");
        writeFile(source(QStringLiteral("keybt2/65.gif")), "A");
        writeFile(source(QStringLiteral("picturebk/深蓝.jpg")), "jpg");
        writeFile(source(QStringLiteral("picturebk/notes.txt")), "not a picture");
        writeFile(source(QStringLiteral("help/1.jpg")), "help");
        writeFile(source(QStringLiteral("image/red.ico")), "ico");
        writeFile(source(QStringLiteral("Audio/hymn.mid")), "mid");
        writeFile(source(QStringLiteral("common/sorvel.ini")), "[legacy]\n");
    }

    QString path() const { return m_dir.path(); }
    QString sourceDir() const { return m_dir.filePath(QStringLiteral("dist")); }
    QString source(const QString &name) const { return QDir(sourceDir()).filePath(name); }
    QString home() const { return m_dir.filePath(QStringLiteral("home")); }

    SystemFolders folders() const
    {
        return { home(), home() + QStringLiteral("/Desktop"), home() + QStringLiteral("/.local/share/applications"),
            home() + QStringLiteral("/.config"), false };
    }

    // Initialised before the constructor's body runs, which needs databaseFile from it.
    const EditionNames names = EditionNames::silent();

private:
    QTemporaryDir m_dir;
};
