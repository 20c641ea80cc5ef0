#pragma once

#include "audio/ReadingEntry.h"

#include <vector>

class SqliteDatabase;

// The stored reading places: the first six rows of table bibleread, row r holding entry
// r, a row in use marked by renabled. Every statement is parameterised; a write is one
// transaction, so a failure leaves the stored places as they were.
class ReadingStore {
public:
    static constexpr int entryCount = 6;

    explicit ReadingStore(SqliteDatabase &db);

    // The entries from the first row on, stopping at the first row not in use. A row
    // with a damaged mark is left out; a number field that holds no number reads as -1.
    std::vector<ReadingEntry> read();
    // Writes `entries` (at most six) to the rows from the first on. Missing rows are
    // added first. Throws DatabaseError when the file cannot be written.
    void write(const std::vector<ReadingEntry> &entries);

private:
    std::vector<qint64> rowIds();

    SqliteDatabase &m_db;
};
