/*
 * Takes settings, history, reading records and verse timings from an old database file into the
 * program's own. run() reads the old tables, and write() turns them into a list of updates held in
 * memory, copies the database, and then stores the list in one transaction. This order matters: a
 * problem in the old data shows up before the backup is made or a row is changed. The expected
 * kinds of failure come back as text in the report, with ok left unset, instead of reaching the
 * caller as exceptions.
 */
#include "data/LegacyImport.h"

#include "data/BibleStore.h"
#include "data/LegacyTaker.h"
#include "data/Schema.h"
#include "data/StoreError.h"
#include "platform/JetReaderProcess.h"
#include "platform/SqliteDatabase.h"
#include "platform/SqliteTransaction.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <map>

namespace {

// bibleNosound-导入前-20260315-091500.dat; an earlier copy is never overwritten.
QString backupName(const QString &databaseFile)
{
    const QFileInfo info(databaseFile);
    const QString stem
        = QStringLiteral("%1-导入前-%2")
              .arg(info.completeBaseName(), QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss")));
    QString name = info.dir().filePath(stem + QLatin1Char('.') + info.suffix());
    // Two imports within the same second would share a name, so the later one gets -2, then -3,
    // until the name is free.
    for (int n = 2; QFileInfo::exists(name); ++n)
        name = info.dir().filePath(QStringLiteral("%1-%2.%3").arg(stem).arg(n).arg(info.suffix()));
    return name;
}

// A copy of the database beside it, under a temporary name until it is whole.
QString writeBackup(const QString &databaseFile)
{
    const QString backup = backupName(databaseFile);
    const QString part = backup + QStringLiteral(".part");
    // QFile::copy does not overwrite, so a .part file left by an interrupted run would make the
    // copy fail.
    QFile::remove(part);
    // The final name appears only after the copy has succeeded, so a file with that name is not a
    // half-written one.
    if (!QFile::copy(databaseFile, part) || !QFile::rename(part, backup)) {
        QFile::remove(part);
        throw JetFileError(QStringLiteral("无法在数据库旁边写入备份文件 %1。").arg(backup));
    }
    return backup;
}

// Every update in one transaction: all are stored or none.
void store(SqliteDatabase &db, const std::vector<LegacyUpdate> &updates)
{
    SqliteTransaction transaction(db);
    std::map<QString, SqliteStatement> statements; // by their SQL: the verse rows share one
    for (const LegacyUpdate &update : updates) {
        QStringList assignments;
        // Parameters count from 1 in field order and the row id takes the next number: two fields
        // a and b give SET a = ?1, b = ?2 WHERE rowid = ?3. The binding below must follow the same
        // numbering.
        for (size_t f = 0; f < update.fields.size(); ++f)
            assignments << QStringLiteral("%1 = ?%2").arg(SqliteDatabase::quoted(update.fields[f].first)).arg(f + 1);
        const QString sql = QStringLiteral("UPDATE %1 SET %2 WHERE rowid = ?%3")
                                .arg(SqliteDatabase::quoted(update.table), assignments.join(QStringLiteral(", ")))
                                .arg(update.fields.size() + 1);
        auto found = statements.find(sql);
        if (found == statements.end())
            found = statements.emplace(sql, db.prepare(sql)).first;
        SqliteStatement &statement = found->second;
        // A statement found in the map has already been stepped, and SQLite refuses new bindings
        // until it is reset.
        statement.reset();
        for (size_t f = 0; f < update.fields.size(); ++f)
            statement.bind(int(f) + 1, update.fields[f].second);
        statement.bind(int(update.fields.size()) + 1, QVariant(update.rowId));
        statement.step();
    }
    transaction.commit();
}

} // namespace

LegacyImport::LegacyImport(QString databaseFile)
    : m_databaseFile(std::move(databaseFile))
{
}

LegacyImport::OldData LegacyImport::read(const QString &oldFile)
{
    // The results are used by position below, so the names here must stay in the order of
    // OldData's members, with the three required tables first.
    std::vector<JetTable> tables = jetreader::read(oldFile,
        { QStringLiteral("save"), QStringLiteral("savejw"), QStringLiteral("bibleread"), QStringLiteral("bible"),
            QStringLiteral("biblef") });
    // The verse tables only carry timings; without them the rest is still taken.
    for (size_t i = 0; i < 3; ++i) {
        if (tables[i].columns.empty())
            throw JetFileError(QStringLiteral("文件中没有数据表“%1”。").arg(tables[i].name));
    }
    return { std::move(tables[0]), std::move(tables[1]), std::move(tables[2]), std::move(tables[3]),
        std::move(tables[4]) };
}

LegacyImportReport LegacyImport::run(const QString &oldFile)
{
    try {
        // write() turns its own failures into a report, so the handler here mainly serves read(),
        // which fails before the program's database is opened.
        return write(read(oldFile), oldFile);
    } catch (const JetFileError &error) {
        LegacyImportReport report;
        report.oldFile = oldFile;
        report.failure = error.problem();
        return report;
    }
}

LegacyImportReport LegacyImport::write(const OldData &old, const QString &oldFile)
{
    LegacyImportReport report;
    report.oldFile = oldFile;
    try {
        // Opening through BibleStore applies its full checks, so a damaged database of our own is
        // refused before any update is worked out.
        BibleStore ours(m_databaseFile);
        SqliteDatabase &db = ours.database();
        LegacyTaker take(report);
        const std::vector<qint64> saveRow = db.firstRowIds(QStringLiteral("save"), 1);
        std::vector<LegacyUpdate> updates { take.settings(old.save, saveRow.empty() ? 0 : saveRow.front()) };
        // A braced list is evaluated from left to right, so the taker handles history, then
        // reading, then timings, after the settings above. The updates are stored in that order
        // too.
        for (auto &&rows :
            { take.history(old.history, db.firstRowIds(QStringLiteral("savejw"), schema::historyRowCount)),
                take.reading(old.reading, db.firstRowIds(QStringLiteral("bibleread"), schema::readingRowCount)),
                take.timings(old.verses, old.versesTraditional, db) })
            updates.insert(updates.end(), rows.begin(), rows.end());

        // Everything is read and checked; only now is anything written.
        report.backupFile = writeBackup(m_databaseFile);
        // Runs only once the backup exists, since writeBackup() throws if it cannot make one. ok
        // is set after the commit, so a failed store leaves it unset.
        store(db, updates);
        report.ok = true;
    } catch (const JetFileError &error) {
        report.failure = error.problem();
    } catch (const StoreError &error) {
        report.failure = error.message();
    } catch (const DatabaseError &error) {
        report.failure = QStringLiteral("无法写入本程序的数据库：%1").arg(QString::fromUtf8(error.what()));
    }
    // An empty backupFile means the failure came before the copy was made, and there is nothing to
    // remove.
    if (!report.ok && !report.backupFile.isEmpty()) {
        // The database is as it was: its copy would only be a second one.
        QFile::remove(report.backupFile);
        report.backupFile.clear();
    }
    return report;
}
