#pragma once

#include <QString>
#include <QStringList>

#include <vector>

// The seven tables of the Bible database, their fields and how each field is read.
// The database builder creates the file from this list and start-up checks an
// existing file against it, so both always agree.
namespace schema {

enum class FieldType {
    Text,
    Integer, // whole numbers, indexes, colours, checks
    Flag, // True / False, stored as -1 / 0
    Real, // seconds, version number
};

struct Field {
    const char *name;
    FieldType type;
};

struct Table {
    const char *name;
    std::vector<Field> fields;
};

const std::vector<Table> &tables();
const Table &table(const char *name);

// "CREATE TABLE ..." for one table.
QString createStatement(const Table &table);

constexpr int verseRowCount = 31102;
constexpr int bookCount = 66;
constexpr int readingRowCount = 6;
constexpr int historyRowCount = 16;

} // namespace schema
