#include "platform/SqliteTransaction.h"

#include "platform/SqliteDatabase.h"

SqliteTransaction::SqliteTransaction(SqliteDatabase &database)
    : m_database(database)
{
    m_database.setPageCache(SqliteDatabase::transactionCacheKiB);
    try {
        m_database.exec(QStringLiteral("BEGIN IMMEDIATE"));
    } catch (...) {
        m_database.setPageCache(SqliteDatabase::idleCacheKiB);
        throw;
    }
}

SqliteTransaction::~SqliteTransaction()
{
    if (m_open) {
        try {
            m_database.exec(QStringLiteral("ROLLBACK"));
        } catch (const DatabaseError &) {
            // SQLite has already rolled back; the failure that brought us here is the one
            // to report.
        }
    }
    m_database.setPageCache(SqliteDatabase::idleCacheKiB);
}

void SqliteTransaction::commit()
{
    m_database.exec(QStringLiteral("COMMIT"));
    m_open = false;
}
