#pragma once

#include "platform/BibleModules.h"

#include <QString>
#include <QStringList>

#include <vector>

class SqliteDatabase;

// The second translations copied into the program's database: one table of verse texts
// (translation, serial number, text) and one row per translation with the version it was
// copied from and its book names. A translation is written in one transaction, so the
// table holds all of its verses or none; copying it again replaces the old copy.
class TranslationCache {
public:
    explicit TranslationCache(SqliteDatabase &db);

    // The version copied, or a null string when the translation is not in the table.
    QString cachedVersion(const QString &name);
    // Whether the copy is there and made from `version`.
    bool isCurrent(const QString &name, const QString &version)
    {
        const QString cached = cachedVersion(name);
        return !cached.isNull() && cached == version;
    }

    // Replaces the copy of `text.info.name` (throws DatabaseError; the old copy then stays).
    void store(const BibleModuleText &text);

    // `count` verse texts from serial number `firstSerial` (1 = Genesis 1:1); empty for
    // verses outside the Bible or not copied.
    std::vector<QString> verses(const QString &name, int firstSerial, int count);
    // Book names of the translation (66, by book index 0..65), empty when not copied.
    QStringList bookNames(const QString &name);

private:
    void createTables();

    SqliteDatabase &m_db;
};
