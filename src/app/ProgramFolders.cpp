/*
 * Builds the program's paths, all native in their separators, from one base folder and picks the
 * audio folder and database name by edition.
 */
#include "app/ProgramFolders.h"

#include "app/Edition.h"

#include <QCoreApplication>
#include <QDir>

ProgramFolders::ProgramFolders(const QString &programFolder, bool silentEdition)
    : m_programFolder(QDir::toNativeSeparators(programFolder))
    , m_silent(silentEdition)
{
    // path() simply joins two strings, so the separator must be in place before the audio folder
    // is built below.
    if (!m_programFolder.endsWith(QDir::separator()))
        m_programFolder += QDir::separator();
    m_audioFolder
        = path(m_silent ? QStringLiteral("aejywundhbdvagtiocyqn") : QStringLiteral("bible")) + QDir::separator();
}

QString ProgramFolders::databaseFile() const
{
    return path(edition::databaseFileName(m_silent));
}

QString ProgramFolders::path(const QString &relative) const
{
    return m_programFolder + QDir::toNativeSeparators(relative);
}

QString ProgramFolders::applicationFolder()
{
    return QCoreApplication::applicationDirPath();
}
