#include "platform/SqliteTransaction.h"

#include "platform/SqliteDatabase.h"

SqliteTransaction::SqliteTransaction(SqliteDatabase &database)
    : m_database(database)
{
    m_database.exec(QStringLiteral("BEGIN IMMEDIATE"));
}

SqliteTransaction::~SqliteTransaction()
{
    if (!m_open)
        return;
    try {
        m_database.exec(QStringLiteral("ROLLBACK"));
    } catch (const DatabaseError &) {
        // SQLite has already rolled back; the failure that brought us here is the one
        // to report.
    }
}

void SqliteTransaction::commit()
{
    m_database.exec(QStringLiteral("COMMIT"));
    m_open = false;
}
