/*
 * Checks the program's database at three levels: what the built file contains, how a damaged one
 * is refused at start-up, and how a transaction changes the connection's page cache. Tests work on
 * the database in a temporary program folder, and the damage cases take a new folder each, so they
 * can ruin the file freely. The refusal cases compare a hash from after the damage with one from
 * after the failed start, which shows whether the program wrote anything.
 */
#include "app/AppServices.h"
#include "data/StoreError.h"
#include "platform/SqliteDatabase.h"
#include "platform/SqliteTransaction.h"
#include "support/TempProgramFolder.h"

#include <QCryptographicHash>
#include <QFile>

namespace {

// A file that cannot be opened gives an empty result, while an existing empty file has a real
// hash. In the missing-file case this also shows that the failed start did not create the file.
QByteArray fileHash(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
}

// The connection lasts for this call only, so the change is finished before the program opens the
// file.
void runSql(const QString &path, const QString &sql)
{
    SqliteDatabase db(path, SqliteDatabase::OpenMode::ReadWrite);
    db.exec(sql);
}

void overwrite(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    // A failed assertion here leaves this helper, not the test that called it.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

} // namespace

TEST(BibleStore, BuiltDatabaseHoldsBothScripts)
{
    TempProgramFolder folder;
    SqliteDatabase db(folder.database(), SqliteDatabase::OpenMode::ReadOnly);
    for (const char *table : { "bible", "biblef" }) {
        // A table name cannot be a bound parameter, so it is put into the text. The comparison
        // with '' yields 1 or 0, and its sum counts the empty verses.
        auto query = db.prepare(QStringLiteral("SELECT count(*), sum(strjw = '') FROM %1").arg(QLatin1String(table)));
        ASSERT_TRUE(query.step());
        EXPECT_EQ(query.columnInt(0), 31102) << table;
        EXPECT_EQ(query.columnInt(1), 71) << table; // verses printed with the one before
    }
    auto rows
        = db.prepare(QStringLiteral("SELECT (SELECT count(*) FROM save), (SELECT count(*) FROM bibleread), "
                                    "(SELECT count(*) FROM savejw), (SELECT fullname FROM bibleidf WHERE rowid = 66)"));
    ASSERT_TRUE(rows.step());
    EXPECT_EQ(rows.columnInt(0), 1);
    EXPECT_EQ(rows.columnInt(1), 6);
    EXPECT_EQ(rows.columnInt(2), 16);
    EXPECT_EQ(rows.columnText(3), QStringLiteral("啟示錄"));
}

// Every way the database can be unusable gives a message naming the file and the
// problem, and leaves the file exactly as it was.
TEST(BibleStore, DamagedDatabaseIsReportedAndNeverWritten)
{
    struct Case {
        const char *name;
        std::function<void(const QString &)> damage;
        const char *problem; // a word the message must contain
    };
    // SQLite takes a file of zero bytes for a database without tables, so that case is reported by
    // the name of a table; 8192 bytes of x are no database at all and count as damaged.
    const Case cases[] = {
        { "missing file", [](const QString &p) { QFile::remove(p); }, "不存在" },
        { "not a database", [](const QString &p) { overwrite(p, QByteArray(8192, 'x')); }, "损坏" },
        { "empty file", [](const QString &p) { overwrite(p, {}); }, "save" },
        { "missing table", [](const QString &p) { runSql(p, QStringLiteral("DROP TABLE savejw")); }, "savejw" },
        { "missing field",
            [](const QString &p) { runSql(p, QStringLiteral("ALTER TABLE bibleid RENAME COLUMN py TO code")); }, "py" },
        { "verse missing", [](const QString &p) { runSql(p, QStringLiteral("DELETE FROM biblef WHERE rowid = 500")); },
            "biblef" },
        { "empty settings", [](const QString &p) { runSql(p, QStringLiteral("DELETE FROM save")); }, "save" },
        { "setting not a number", [](const QString &p) { runSql(p, QStringLiteral("UPDATE save SET whj = 'abc'")); },
            "whj" },
        { "flag not a flag", [](const QString &p) { runSql(p, QStringLiteral("UPDATE save SET cshow = 'maybe'")); },
            "cshow" },
        { "catalogue value",
            [](const QString &p) {
                runSql(p, QStringLiteral("UPDATE bibleid SET ChapterNumber = 'x' WHERE rowid = 3"));
            },
            "ChapterNumber" },
        { "catalogue count",
            [](const QString &p) {
                // Unlike the 'x' above, 49 is a proper number, so a check of the type alone would
                // let it pass.
                runSql(p, QStringLiteral("UPDATE bibleid SET ChapterNumber = 49 WHERE rowid = 1"));
            },
            "章数" },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TempProgramFolder folder;
        c.damage(folder.database());
        // Taken after the damage, so the hash describes the file as the program finds it.
        const QByteArray before = fileHash(folder.database());
        try {
            AppServices services(folder.path());
            // Reached only when the constructor did not throw.
            ADD_FAILURE() << "opened a damaged database";
        } catch (const StoreError &error) {
            EXPECT_TRUE(error.message().contains(folder.database())) << error.message().toStdString();
            EXPECT_TRUE(error.message().contains(QString::fromUtf8(c.problem))) << error.message().toStdString();
        }
        EXPECT_EQ(fileHash(folder.database()), before);
    }
}

// A connection keeps a small page cache between transactions, so a pass over every verse
// leaves no copy of the file behind; a transaction has the full cache for its writes, and
// gives it back however it ends.
TEST(SqliteTransaction, HasTheFullPageCacheOnlyWhileOpen)
{
    TempProgramFolder folder;
    SqliteDatabase db(folder.database(), SqliteDatabase::OpenMode::ReadWrite);
    // SQLite reports a cache size set in KiB as a negative number, hence the minus; a positive one
    // would count pages. No row at all gives 0.
    auto cacheKiB = [&db] {
        auto query = db.prepare(QStringLiteral("PRAGMA cache_size"));
        return query.step() ? -query.columnInt(0) : 0;
    };
    EXPECT_EQ(cacheKiB(), SqliteDatabase::idleCacheKiB);
    {
        SqliteTransaction committed(db);
        EXPECT_EQ(cacheKiB(), SqliteDatabase::transactionCacheKiB);
        committed.commit();
    }
    EXPECT_EQ(cacheKiB(), SqliteDatabase::idleCacheKiB);
    {
        // Left without commit(), so the destructor has to end the transaction and restore the
        // cache.
        SqliteTransaction rolledBack(db);
        EXPECT_EQ(cacheKiB(), SqliteDatabase::transactionCacheKiB);
    }
    EXPECT_EQ(cacheKiB(), SqliteDatabase::idleCacheKiB);
    // Another connection holds the file: the transaction cannot begin.
    SqliteDatabase other(folder.database(), SqliteDatabase::OpenMode::ReadWrite);
    // BEGIN IMMEDIATE takes the write lock at once instead of at the first write.
    other.exec(QStringLiteral("BEGIN IMMEDIATE"));
    // A constructor that throws never gets its destructor run, so it must give the large cache
    // back itself; the last check covers that path.
    EXPECT_THROW(SqliteTransaction busy(db), DatabaseError);
    other.exec(QStringLiteral("ROLLBACK"));
    EXPECT_EQ(cacheKiB(), SqliteDatabase::idleCacheKiB);
}
