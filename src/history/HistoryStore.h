#pragma once

#include "history/HistoryEntry.h"

#include <array>
#include <vector>

class SqliteDatabase;

// The stored history: the first 16 rows of table savejw, row r holding slot r, and the
// number of stored entries in the first row. Every statement is parameterised; a store
// is one transaction, so a failure leaves the stored history as it was.
class HistoryStore {
public:
    static constexpr int slotCount = 16;

    explicit HistoryStore(SqliteDatabase &db);

    // savecount of the first row (0 when the table is empty or the field is not a number).
    int storedCount();
    // The first n rows (n is limited to 0..16).
    std::vector<HistoryEntry> read(int n);
    // Writes savecount and all 16 rows. Throws DatabaseError when the rows are missing or
    // the file cannot be written; nothing is changed then.
    void write(int count, const std::array<HistoryEntry, slotCount> &entries);

private:
    std::vector<qint64> rowIds();

    SqliteDatabase &m_db;
};
