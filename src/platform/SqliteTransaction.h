#pragma once

class SqliteDatabase;

// One transaction on a connection: begun when made, rolled back when it goes out of scope
// without commit() (an exception on the way, a return), so every write of it is stored,
// or none. BEGIN IMMEDIATE takes the write lock at once, so a busy file fails before
// anything was written.
class SqliteTransaction {
public:
    explicit SqliteTransaction(SqliteDatabase &database);
    ~SqliteTransaction();
    SqliteTransaction(const SqliteTransaction &) = delete;
    SqliteTransaction &operator=(const SqliteTransaction &) = delete;

    void commit();

private:
    SqliteDatabase &m_database;
    bool m_open = true;
};
