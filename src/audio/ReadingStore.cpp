/*
 * Loads and saves the stored reading places in table bibleread. Both directions go by rowid order:
 * read() walks the rows until the mark in renabled ends the list, and write() fetches the row ids
 * first, tops the table up to six rows, then updates row by row inside one transaction.
 */
#include "audio/ReadingStore.h"

#include "platform/SqliteDatabase.h"
#include "platform/SqliteTransaction.h"

#include <QVariant>

ReadingStore::ReadingStore(SqliteDatabase &db)
    : m_db(db)
{
}

std::vector<qint64> ReadingStore::rowIds()
{
    return m_db.firstRowIds(QStringLiteral("bibleread"), entryCount);
}

std::vector<ReadingEntry> ReadingStore::read()
{
    std::vector<ReadingEntry> entries;
    auto query = m_db.prepare(QStringLiteral("SELECT renabled, readgp, readbook, readz, readstr, readtime, readdate "
                                             "FROM bibleread ORDER BY rowid LIMIT ?1"));
    query.bind(1, entryCount);
    // Null and text both give -1, so a damaged number stays distinguishable from a real index 0.
    auto integer
        = [&query](int column) { return query.isNull(column) || query.isText(column) ? -1 : query.columnInt(column); };
    auto text = [&query](int column) { return query.isNull(column) ? QString() : query.columnText(column); };
    while (query.step()) {
        // A null or numeric 0 mark ends the list, while any other number counts as in use. Marks
        // -1, "x", -1, 0 give two entries.
        if (query.isNull(0) || (!query.isText(0) && query.columnInt(0) == 0))
            break;
        // A row whose mark is not a number is damaged, not the end of the list: it is
        // left out, and the rows after it still count.
        if (query.isText(0))
            continue;
        ReadingEntry entry;
        entry.place = { integer(1), integer(2), integer(3) };
        entry.readStr = text(4);
        entry.readTime = text(5);
        entry.readDate = text(6);
        entries.push_back(entry);
    }
    return entries;
}

void ReadingStore::write(const std::vector<ReadingEntry> &entries)
{
    SqliteTransaction transaction(m_db);
    {
        std::vector<qint64> ids = rowIds();
        if (int(ids.size()) < entryCount) {
            // New rows start with mark 0, so they end the list until an entry fills them. With
            // four rows present, r runs over 4 and 5 and adds two.
            auto insert = m_db.prepare(QStringLiteral("INSERT INTO bibleread (renabled) VALUES (0)"));
            for (int r = int(ids.size()); r < entryCount; ++r) {
                insert.reset();
                insert.step();
            }
            // The ids are fetched again because the update below needs those of the added rows
            // too.
            ids = rowIds();
        }
        auto row = m_db.prepare(QStringLiteral("UPDATE bibleread SET readbook = ?1, readgp = ?2, readz = ?3, "
                                               "readstr = ?4, readtime = ?5, readdate = ?6, renabled = -1 "
                                               "WHERE rowid = ?7"));
        for (int r = 0; r < int(entries.size()) && r < entryCount; ++r) {
            const ReadingEntry &entry = entries[r];
            row.reset();
            // The book position is ?1 and the category ?2, the reverse of the column order in
            // read().
            row.bind(1, entry.place.bookPos)
                .bind(2, entry.place.category)
                .bind(3, entry.place.chapter)
                .bind(4, entry.readStr)
                .bind(5, entry.readTime)
                .bind(6, entry.readDate)
                .bind(7, QVariant(ids[r]));
            row.step();
        }
    }
    transaction.commit();
}
