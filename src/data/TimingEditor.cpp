/*
 * Rewrites verse timings by rowid, giving both verse tables the same treatment inside one
 * transaction. Callers count rows from 0 and the tables from 1, so each method adds 1. Shifting
 * reads a table's rows first and then writes them back one by one, while correcting an end decides
 * on one table and writes to both.
 */
#include "data/TimingEditor.h"

#include "platform/SqliteDatabase.h"
#include "platform/SqliteTransaction.h"

#include <algorithm>
#include <vector>

namespace {

const char *const verseTables[] = { "bible", "biblef" };

} // namespace

TimingEditor::TimingEditor(SqliteDatabase &db)
    : m_db(db)
{
}

void TimingEditor::shiftChapter(int firstRow, int verseCount, double d)
{
    struct Timing {
        int rowid;
        double start, end, preEnd;
        int verse;
    };
    SqliteTransaction transaction(m_db);
    for (const char *table : verseTables) {
        const QString name = SqliteDatabase::quoted(QString::fromLatin1(table));
        std::vector<Timing> rows;
        auto read = m_db.prepare(QStringLiteral("SELECT rowid, soundstart, soundend, preend, versesn FROM %1 "
                                                "WHERE rowid BETWEEN ?1 AND ?2 ORDER BY rowid")
                                     .arg(name));
        // Row 10 with 5 verses reads rowids 11 to 15.
        read.bind(1, firstRow + 1).bind(2, firstRow + verseCount);
        while (read.step()) {
            rows.push_back({ read.columnInt(0), read.columnDouble(1), read.columnDouble(2), read.columnDouble(3),
                read.columnInt(4) });
        }
        auto write = m_db.prepare(
            QStringLiteral("UPDATE %1 SET soundstart = ?1, soundend = ?2, preend = ?3 WHERE rowid = ?4").arg(name));
        for (size_t i = 0; i < rows.size(); ++i) {
            Timing t = rows[i];
            // The chapter ends where the next one starts.
            if (i > 0 && t.verse == 1)
                break;
            t.start += d;
            // The last verse keeps its end, since it is tied to the end of the recording and not
            // to the next verse.
            if (t.verse != verseCount)
                t.end += d;
            t.preEnd += d;
            // Comes after the shift so that the fixed value replaces the shifted one.
            if (t.verse == 1)
                t.preEnd = 0.01;
            // A start of 0.2 shifted by -0.5 would be -0.3 and becomes 0.05.
            t.start = std::max(t.start, 0.05);
            // The statement is used again for each row, and SQLite refuses new bindings until it
            // is reset.
            write.reset();
            write.bind(1, t.start).bind(2, t.end).bind(3, t.preEnd).bind(4, t.rowid);
            write.step();
        }
    }
    transaction.commit();
}

bool TimingEditor::correctEnd(int row, double duration)
{
    // A recording of 62.5 s gives an end of 62.47.
    const double end = duration - 0.03;
    if (duration <= 0)
        return false;
    auto read = m_db.prepare(QStringLiteral("SELECT soundend FROM bible WHERE rowid = ?1"));
    read.bind(1, row + 1);
    // A missing row, or an end already at or past the target, leaves both tables untouched. Only
    // `bible` is asked; its answer holds for `biblef` too.
    if (!read.step() || read.columnDouble(0) >= end)
        return false;
    SqliteTransaction transaction(m_db);
    for (const char *table : verseTables) {
        auto write = m_db.prepare(QStringLiteral("UPDATE %1 SET soundend = ?1 WHERE rowid = ?2")
                                      .arg(SqliteDatabase::quoted(QString::fromLatin1(table))));
        write.bind(1, end).bind(2, row + 1);
        write.step();
    }
    transaction.commit();
    return true;
}
