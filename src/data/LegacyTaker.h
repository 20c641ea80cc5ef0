#pragma once

#include "data/LegacyImportReport.h"
#include "data/VerseCounts.h"
#include "platform/JetFile.h"

#include <QVariant>

#include <utility>
#include <vector>

class SqliteDatabase;

// One row of our database to update: the fields and their new values.
struct LegacyUpdate {
    QString table;
    std::vector<std::pair<QString, QVariant>> fields;
    qint64 rowId = 0;
};

// Turns the old file's tables into updates of our database, with the rules of each
// field: a value out of range is brought into it or, where no nearby value means
// anything, ours stays; a row naming a chapter the Bible lacks is left out. Each change
// is listed and counted in the report. A table lacking its fields or rows throws
// JetFileError: the file is refused.
class LegacyTaker {
public:
    explicit LegacyTaker(LegacyImportReport &report);

    // `save`: every field but the program's own VER and vername.
    LegacyUpdate settings(const JetTable &save, qint64 rowId);
    // `savejw`: the rows that name a passage, in their order, then empty ones.
    std::vector<LegacyUpdate> history(const JetTable &savejw, const std::vector<qint64> &rowIds);
    // `bibleread`: the enabled places up to the first disabled row, as start-up reads them.
    std::vector<LegacyUpdate> reading(const JetTable &bibleread, const std::vector<qint64> &rowIds);
    // The timing fields of `bible` and `biblef`, row by row, when both old tables have
    // exactly our verse rows; otherwise none, and the report says why.
    std::vector<LegacyUpdate> timings(const JetTable &verses, const JetTable &versesTraditional, SqliteDatabase &db);

private:
    int range(const QString &what, const JetValue &value, int min, int max);
    QString text(const QString &what, const JetValue &value, int max);
    void clamped(const QString &what, const QString &from, const QString &to);
    void keptOwn(const QString &what, const QString &from);
    void skippedRow(const QString &what, const QString &why);
    bool isChapter(int category, int bookPos, int chapter) const;
    QString layoutProblem(const JetTable &table, const std::vector<int> &columns, SqliteDatabase &db) const;

    LegacyImportReport &m_report;
    VerseCountTable m_counts;
};
