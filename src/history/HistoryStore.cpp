/*
 * Keeps the stored history in table rows that are updated in place, neither added nor removed.
 * Slots map to rows by rowid order and the count sits in the first row, so a reader takes
 * storedCount() first and passes it to read().
 */
#include "history/HistoryStore.h"

#include "platform/SqliteDatabase.h"
#include "platform/SqliteTransaction.h"

#include <QStringList>

#include <algorithm>

HistoryStore::HistoryStore(SqliteDatabase &db)
    : m_db(db)
{
}

std::vector<qint64> HistoryStore::rowIds()
{
    return m_db.firstRowIds(QStringLiteral("savejw"), slotCount);
}

int HistoryStore::storedCount()
{
    auto query = m_db.prepare(QStringLiteral("SELECT savecount FROM savejw ORDER BY rowid LIMIT 1"));
    // Null or text counts as no entries instead of being converted to a number.
    if (!query.step() || query.isNull(0) || query.isText(0))
        return 0;
    return query.columnInt(0);
}

std::vector<HistoryEntry> HistoryStore::read(int n)
{
    std::vector<HistoryEntry> entries;
    // A count of 40 reads 16 rows and -1 reads none; unclamped, SQLite would treat a negative
    // LIMIT as no limit.
    n = std::clamp(n, 0, slotCount);
    auto query = m_db.prepare(QStringLiteral(
        "SELECT savejw, savej0, savej1, savej2, savej3, savej4, savej5 FROM savejw ORDER BY rowid LIMIT ?1"));
    query.bind(1, n);
    while (query.step()) {
        HistoryEntry entry;
        entry.caption = query.isNull(0) ? QString() : query.columnText(0);
        for (int field = 0; field < 6; ++field)
            entry.values[field] = query.isNull(field + 1) ? 0 : query.columnInt(field + 1);
        entries.push_back(entry);
    }
    return entries;
}

void HistoryStore::write(int count, const std::array<HistoryEntry, slotCount> &entries)
{
    const std::vector<qint64> ids = rowIds();
    // Checked before anything is written, because the code below uses ids[0] to ids[15] without
    // further tests.
    if (int(ids.size()) < slotCount)
        throw DatabaseError(
            QStringLiteral("数据表“savejw”应有 %1 行，实际只有 %2 行。").arg(slotCount).arg(ids.size()).toStdString());
    SqliteTransaction transaction(m_db);
    {
        // Both statements live in this block, so they are destroyed before the commit.
        auto first = m_db.prepare(QStringLiteral("UPDATE savejw SET savecount = ?1 WHERE rowid = ?2"));
        first.bind(1, count).bind(2, QVariant(ids[0]));
        first.step();
        auto row = m_db.prepare(QStringLiteral("UPDATE savejw SET savejw = ?1, savej0 = ?2, savej1 = ?3, savej2 = ?4, "
                                               "savej3 = ?5, savej4 = ?6, savej5 = ?7 WHERE rowid = ?8"));
        for (int r = 0; r < slotCount; ++r) {
            // The statement is reused for each row, and SQLite accepts new bindings only after a
            // reset.
            row.reset();
            row.bind(1, entries[r].caption);
            for (int field = 0; field < 6; ++field)
                row.bind(field + 2, entries[r].values[field]);
            row.bind(8, QVariant(ids[r]));
            row.step();
        }
    }
    transaction.commit();
}
