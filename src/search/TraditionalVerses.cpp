/*
 * Rewrites the verse texts of one table from another through the given conversion, matching rows
 * by rowid in one transaction.
 */
#include "search/TraditionalVerses.h"

#include "platform/SqliteDatabase.h"
#include "platform/SqliteTransaction.h"

int regenerateTraditionalVerses(SqliteDatabase &database, const std::function<QString(const QString &)> &toTraditional)
{
    SqliteTransaction transaction(database);
    int written = 0;
    {
        // Both statements live in this inner block, so they are destroyed before the commit.
        auto read = database.prepare(QStringLiteral("SELECT rowid, strjw FROM bible ORDER BY rowid"));
        auto write = database.prepare(QStringLiteral("UPDATE biblef SET strjw = ?1 WHERE rowid = ?2"));
        while (read.step()) {
            write.bind(1, toTraditional(read.columnText(1))).bind(2, read.columnInt(0));
            write.step();
            // SQLite requires a reset before the statement can be bound again.
            write.reset();
            ++written;
        }
    }
    transaction.commit();
    return written;
}
