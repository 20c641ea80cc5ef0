#pragma once

#include "data/VerseRecord.h"
#include "platform/SqliteDatabase.h"

#include <memory>
#include <vector>

// The program's database file: opens it (never creates it), checks that every table and
// field the program reads is there, and reads verses and the catalogue in the script
// chosen for the run. Verse n (serial number, 1 = Genesis 1:1) is row n - 1.
class BibleStore {
public:
    // Throws StoreError with a message that names the file and the problem.
    explicit BibleStore(const QString &databaseFile);
    ~BibleStore();

    const QString &file() const { return m_file; }
    SqliteDatabase &database() { return *m_db; }

    // Chooses biblef / bibleidf (traditional) or bible / bibleid for the rest of the run.
    void selectScript(bool traditional);
    bool traditional() const { return m_traditional; }
    QString verseTable() const;
    QString catalogueTable() const;

    std::vector<CatalogueRecord> catalogue();

    // `count` rows from row `firstRow` (0-based) of the verse table of the run.
    std::vector<VerseRecord> verses(int firstRow, int count);
    VerseRecord verse(int row);

private:
    void checkTables();
    void checkRowCounts();
    [[noreturn]] void fail(const QString &problem) const;

    QString m_file;
    std::unique_ptr<SqliteDatabase> m_db;
    bool m_traditional = false;
    std::unique_ptr<SqliteStatement> m_verseQuery;
};
