#include "search/TraditionalVerses.h"

#include "platform/SqliteDatabase.h"

int regenerateTraditionalVerses(SqliteDatabase &database, const std::function<QString(const QString &)> &toTraditional)
{
    database.exec(QStringLiteral("BEGIN IMMEDIATE"));
    int written = 0;
    try {
        auto read = database.prepare(QStringLiteral("SELECT rowid, strjw FROM bible ORDER BY rowid"));
        auto write = database.prepare(QStringLiteral("UPDATE biblef SET strjw = ?1 WHERE rowid = ?2"));
        while (read.step()) {
            write.bind(1, toTraditional(read.columnText(1))).bind(2, read.columnInt(0));
            write.step();
            write.reset();
            ++written;
        }
        database.exec(QStringLiteral("COMMIT"));
    } catch (...) {
        database.exec(QStringLiteral("ROLLBACK"));
        throw;
    }
    return written;
}
