/*
 * Gives its owner a private, writable database under the edition's file name, in a temporary
 * folder that is deleted with the object.
 */
#pragma once

#include "app/Edition.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// A throw-away program folder holding a fresh copy of the built database.
class TempProgramFolder {
public:
    explicit TempProgramFolder(bool silent = edition::silentEdition)
        : m_database(m_dir.filePath(edition::databaseFileName(silent)))
    {
        EXPECT_TRUE(m_dir.isValid());
        EXPECT_TRUE(QFile::copy(QStringLiteral(SORVEL_TEST_DATABASE), m_database));
        // QFile::copy also copies the permissions, so a read-only source would give a read-only
        // copy.
        QFile::setPermissions(m_database, QFile::ReadOwner | QFile::WriteOwner);
    }

    QString path() const { return m_dir.path(); }
    const QString &database() const { return m_database; }
    QString filePath(const QString &name) const { return m_dir.filePath(name); }

private:
    // Declared first because m_database is built from its path.
    QTemporaryDir m_dir;
    QString m_database;
};
