#pragma once

#include <QString>
#include <QVariant>

#include <memory>
#include <stdexcept>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

class DatabaseError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class SqliteStatement {
public:
    SqliteStatement(sqlite3 *db, sqlite3_stmt *statement);
    SqliteStatement(SqliteStatement &&other) noexcept;
    SqliteStatement &operator=(SqliteStatement &&other) noexcept;
    SqliteStatement(const SqliteStatement &) = delete;
    SqliteStatement &operator=(const SqliteStatement &) = delete;
    ~SqliteStatement();

    // Parameters are 1-based, as in SQLite.
    SqliteStatement &bind(int index, int value);
    SqliteStatement &bind(int index, double value);
    SqliteStatement &bind(int index, const QString &value);
    SqliteStatement &bind(int index, const QVariant &value);

    bool step(); // true while a row is available; throws on error
    void reset();

    int columnCount() const;
    QString columnName(int column) const;
    bool isNull(int column) const;
    bool isText(int column) const;
    int columnInt(int column) const;
    double columnDouble(int column) const;
    QString columnText(int column) const;
    QVariant columnValue(int column) const;

private:
    void check(int rc) const;

    sqlite3 *m_db = nullptr;
    sqlite3_stmt *m_statement = nullptr;
};

// A thin owner of one SQLite connection. Opening never creates a missing file unless
// asked to, so a missing database is reported instead of silently made empty.
class SqliteDatabase {
public:
    enum class OpenMode { ReadWrite, ReadOnly, Create };

    SqliteDatabase(const QString &path, OpenMode mode);
    ~SqliteDatabase();
    SqliteDatabase(const SqliteDatabase &) = delete;
    SqliteDatabase &operator=(const SqliteDatabase &) = delete;

    const QString &path() const { return m_path; }
    void exec(const QString &sql);

    // The connection's page cache, KiB. Small between transactions: the file (a few MiB)
    // stays in the system's file cache, and the pages read once in a pass over every
    // verse (start-up, the search's texts) would otherwise stay in this process as a
    // second copy. A transaction has the full cache for its writes, which would
    // otherwise spill to the file (and wait for the disk) before the commit.
    static constexpr int idleCacheKiB = 256;
    static constexpr int transactionCacheKiB = 2048;
    void setPageCache(int kib);
    SqliteStatement prepare(const QString &sql);

    bool hasTable(const QString &table);
    QStringList columnsOf(const QString &table);
    // The row ids of the first `limit` rows of `table`, in order (the fixed-size record
    // tables are addressed by position).
    std::vector<qint64> firstRowIds(const QString &table, int limit);

    static QString quoted(const QString &identifier);

private:
    QString m_path;
    sqlite3 *m_db = nullptr;
};
