/*
 * Turns tab-separated text files into a SQLite database in three stages: read and check the input,
 * fill a temporary database inside one transaction, then rename it to the output name. Helpers
 * report bad input by throwing, and build() turns that and database errors into the returned
 * message. Verses get their rowid from their place in the verse file, and both the timing updates
 * and each book's firstSN rely on that numbering, so the order of the input lines matters.
 */
#include "DatabaseBuilder.h"

#include "TimingTable.h"
#include "app/Edition.h"
#include "data/Categories.h"
#include "data/Schema.h"
#include "platform/SqliteDatabase.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <utility>
#include <vector>

namespace {

// Thrown for input and file problems and caught only in build(), which returns the message to its
// caller.
struct Failure {
    QString message;
};

// Row i of the result comes from line i + 1 of the file, because no line is skipped. build() uses
// this to name the line of a book mismatch.
std::vector<QStringList> readTable(const QString &path, int columns)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw Failure { QStringLiteral("cannot read %1").arg(path) };
    std::vector<QStringList> rows;
    int lineNumber = 0;
    while (!file.atEnd()) {
        ++lineNumber;
        QString line = QString::fromUtf8(file.readLine());
        if (line.endsWith(QLatin1Char('\n')))
            line.chop(1);
        const QStringList fields = line.split(QLatin1Char('\t'));
        // Holding every row to the exact column count lets the callers index fields without
        // checking. A blank line splits into one empty field, so it is rejected too.
        if (fields.size() != columns)
            throw Failure { QStringLiteral("%1:%2: expected %3 columns").arg(path).arg(lineNumber).arg(columns) };
        rows.push_back(fields);
    }
    return rows;
}

// First-run settings: white verse text on black, yellow titles, automatic size.
std::vector<std::pair<const char *, QVariant>> firstRunSettings(bool silent)
{
    // The keys are column names of the "save" table. The edition changes just two values: vername
    // and playauto, which is 0 for the silent edition and 1 otherwise.
    return {
        { "VER", double(edition::versionNumber) },
        { "vername", edition::versionName(silent) },
        { "ft", false },
        { "btrue", 0 },
        { "bname", 0 },
        { "bsize", 5 },
        { "bbkcolor", 8388608 },
        { "bfcolor", 16777215 },
        { "btext", QStringLiteral("欢迎参加主日崇拜") },
        { "whj", 3 },
        { "wname", 0 },
        { "tname", 0 },
        { "wsize", 0 },
        { "wbkcolor", 0 },
        { "wfcolor", 16777215 },
        { "tcolor", 65535 },
        { "bkimagetrue", false },
        { "bkimage", QString() },
        { "jcolor", 12632256 },
        { "up", 5 },
        { "down", 5 },
        { "left", 3 },
        { "right", 3 },
        { "cshow", true },
        { "lrck1", 0 },
        { "lrck2", 1 },
        { "lrcopc", 2 },
        { "lrccolor", 8454016 },
        { "playtime", 10 },
        { "playauto", silent ? 0 : 1 },
        { "lrcgd", true },
        { "handlrc", false },
        { "bkmusic", false },
        { "musicn", 50 },
    };
}

// Builds the statement from the pairs, so the order of values is free as long as each name is a
// column of the table. Two pairs give VALUES (?1,?2).
void insertRow(SqliteDatabase &db, const char *table, const std::vector<std::pair<const char *, QVariant>> &values)
{
    QStringList names;
    QStringList places;
    for (size_t i = 0; i < values.size(); ++i) {
        // Column names such as left and right are also SQL keywords, so the names are quoted.
        names << SqliteDatabase::quoted(QString::fromLatin1(values[i].first));
        places << QStringLiteral("?%1").arg(i + 1);
    }
    auto insert
        = db.prepare(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                         .arg(QString::fromLatin1(table), names.join(QLatin1Char(',')), places.join(QLatin1Char(','))));
    // Parameters count from 1 while the vector counts from 0, hence i + 1 here and in the
    // placeholders above.
    for (size_t i = 0; i < values.size(); ++i)
        insert.bind(int(i + 1), values[i].second);
    insert.step();
}

// Numbers the verses 1, 2, 3 and so on in file order and stores that as the rowid. Field 0 of a
// row is not stored.
void writeVerses(SqliteDatabase &db, const char *table, const std::vector<QStringList> &rows)
{
    auto insert = db.prepare(QStringLiteral("INSERT INTO %1 (rowid, strjw, chaptersn, versesn) VALUES (?1, ?2, ?3, ?4)")
                                 .arg(QString::fromLatin1(table)));
    int serial = 0;
    for (const QStringList &row : rows) {
        // One prepared statement serves all rows; SQLite needs it reset after a step before new
        // values can be bound.
        insert.reset();
        insert.bind(1, ++serial).bind(2, row[3]).bind(3, row[1].toInt()).bind(4, row[2].toInt());
        insert.step();
    }
}

// Must run after writeVerses() on the same table, since an UPDATE for a rowid that does not exist
// changes nothing. Verses without a timing row keep their columns as inserted, and an empty table
// of timings leaves everything untouched.
void writeTiming(SqliteDatabase &db, const char *table, const TimingTable &timing)
{
    auto update = db.prepare(
        QStringLiteral("UPDATE %1 SET soundname = ?2, soundstart = ?3, soundend = ?4, preend = ?5 WHERE rowid = ?1")
            .arg(QString::fromLatin1(table)));
    for (const TimingTable::Row &row : timing.rows()) {
        update.reset();
        update.bind(1, row.serial).bind(2, row.soundName).bind(3, row.start).bind(4, row.end).bind(5, row.preEnd);
        update.step();
    }
}

} // namespace

DatabaseBuilder::DatabaseBuilder(QString dataDir, bool silentEdition)
    : m_dataDir(std::move(dataDir))
    , m_silent(silentEdition)
{
}

QString DatabaseBuilder::build(const QString &outputFile)
{
    const QDir data(m_dataDir);
    const QString temporary = outputFile + QStringLiteral(".partial");
    // Clears what an interrupted earlier run may have left, so the tables are not created in an
    // old file.
    QFile::remove(temporary);
    try {
        const auto simplified = readTable(data.filePath(QStringLiteral("cuv-simplified.tsv")), 4);
        const auto traditional = readTable(data.filePath(QStringLiteral("cuv-traditional.tsv")), 4);
        const auto books = readTable(data.filePath(QStringLiteral("books.tsv")), 7);
        const auto codes = readTable(data.filePath(QStringLiteral("letter-codes.tsv")), 3);
        // These count checks come before any database work. They also keep books[i] and codes[i]
        // in range in the loop over schema::bookCount below.
        if (simplified.size() != size_t(schema::verseRowCount) || traditional.size() != simplified.size())
            throw Failure { QStringLiteral("the verse files must hold %1 verses each").arg(schema::verseRowCount) };
        if (books.size() != size_t(schema::bookCount) || codes.size() != books.size())
            throw Failure { QStringLiteral("the book files must hold %1 books each").arg(schema::bookCount) };
        TimingTable timing;
        if (!m_timingFile.isEmpty()) {
            // Passing the verse count limits serials to rowids that writeVerses() creates, so each
            // timing row finds its verse.
            if (QString error = timing.read(m_timingFile, schema::verseRowCount); !error.isEmpty())
                throw Failure { error };
        }

        // SQLite creates a database file but not the folder it lies in.
        QDir().mkpath(QFileInfo(outputFile).absolutePath());
        {
            // The inner block ends the life of db before the rename; Windows does not let a file
            // be renamed while it is open in the usual way.
            SqliteDatabase db(temporary, SqliteDatabase::OpenMode::Create);
            // In this mode SQLite removes its journal at commit, which leaves a single file to
            // rename.
            db.exec(QStringLiteral("PRAGMA journal_mode = DELETE"));
            // One transaction around all inserts spares SQLite a separate commit, with its disk
            // sync, for each verse.
            db.exec(QStringLiteral("BEGIN"));
            for (const schema::Table &table : schema::tables())
                db.exec(schema::createStatement(table));

            insertRow(db, "save", firstRunSettings(m_silent));
            writeVerses(db, "bible", simplified);
            writeVerses(db, "biblef", traditional);
            writeTiming(db, "bible", timing);
            writeTiming(db, "biblef", timing);

            // Serial number of the current book's first verse, a running sum of the verse counts.
            // If the first book has 1533 verses, the second starts at 1534. This matches the
            // rowids only while the verse files list the books in the same order as books.tsv.
            int firstSN = 1;
            for (int i = 0; i < schema::bookCount; ++i) {
                const QStringList &book = books[i];
                // The two files are joined by position, so their first fields must agree, or a
                // book would get another book's letter code.
                if (codes[i][0] != book[0])
                    throw Failure { QStringLiteral("letter-codes.tsv is not in book order at line %1").arg(i + 1) };
                const int kindsn = categories::ofBook(i) + 1;
                // Script 0 takes the names from fields 1 and 3, script 1 from fields 2 and 4. The
                // other columns are the same in both catalogues.
                for (int script = 0; script < 2; ++script) {
                    insertRow(db, script == 0 ? "bibleid" : "bibleidf",
                        { { "fullname", book[script == 0 ? 1 : 2] }, { "shortname", book[script == 0 ? 3 : 4] },
                            { "py", codes[i][1] }, { "kindsn", kindsn }, { "ChapterNumber", book[5].toInt() },
                            { "firstSN", firstSN }, { "verseNumber", book[6].toInt() } });
                }
                firstSN += book[6].toInt();
            }
            // Reading and history rows are created empty in a fixed number.
            for (int i = 0; i < schema::readingRowCount; ++i)
                insertRow(db, "bibleread", { { "readstr", QString() }, { "renabled", false } });
            for (int i = 0; i < schema::historyRowCount; ++i)
                insertRow(db, "savejw", { { "savejw", QString() } });
            db.exec(QStringLiteral("COMMIT"));
        }
        // QFile::rename() refuses to overwrite, so the old database has to go first. It is removed
        // only once the new one is committed and closed.
        QFile::remove(outputFile);
        if (!QFile::rename(temporary, outputFile))
            throw Failure { QStringLiteral("cannot write %1").arg(outputFile) };
    } catch (const Failure &failure) {
        // Unwinding has already destroyed db if the throw came from the inner block, so the
        // temporary file is no longer held open here.
        QFile::remove(temporary);
        return failure.message;
    } catch (const DatabaseError &error) {
        QFile::remove(temporary);
        return QString::fromUtf8(error.what());
    }
    return {};
}
