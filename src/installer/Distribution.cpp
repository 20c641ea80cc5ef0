/*
 * Reads what the installer needs to know about its source folder: a title, an introduction and an
 * estimate of the space needed. Missing or unreadable sources give empty strings or zero bytes
 * instead of errors. Nothing read is cached, so asking again goes to the disk again.
 */
#include "installer/Distribution.h"

#include "platform/SqliteDatabase.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <cmath>

Distribution::Distribution(const QString &sourceDir, const EditionNames &names)
    : m_sourceDir(QDir::cleanPath(sourceDir))
    , m_names(names)
{
}

QString Distribution::productTitle() const
{
    const QString file = QDir(m_sourceDir).filePath(m_names.databaseFile);
    if (!QFileInfo(file).isFile())
        return {};
    try {
        SqliteDatabase database(file, SqliteDatabase::OpenMode::ReadOnly);
        SqliteStatement save = database.prepare(QStringLiteral("select * from save"));
        if (!save.step())
            return {};
        // The column is looked up by name, so its place in the table does not matter; without it
        // the result is empty.
        for (int column = 0; column < save.columnCount(); ++column) {
            if (save.columnName(column) == QLatin1String("vername"))
                return save.columnText(column);
        }
    } catch (const DatabaseError &) {
    }
    return {};
}

int Distribution::requiredMB() const
{
    const int audio = roundedMB(folderBytes(QDir(m_sourceDir).filePath(QStringLiteral("bible"))));
    // The limit applies to the rounded size: 9.4 MB counts as 9 and gives 50, while 9.5 MB rounds
    // to 10 and gives 60.
    return 50 + (audio < 10 ? 0 : audio);
}

QString Distribution::readme() const
{
    QFile file(QDir(m_sourceDir).filePath(QStringLiteral("readme.txt")));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

qint64 Distribution::folderBytes(const QString &folder)
{
    qint64 bytes = 0;
    QDirIterator files(folder, QDir::Files | QDir::Hidden | QDir::NoSymLinks, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        files.next();
        bytes += files.fileInfo().size();
    }
    return bytes;
}

int Distribution::roundedMB(qint64 bytes)
{
    return int(std::floor(double(bytes) / 1024 / 1024 + 0.5));
}
