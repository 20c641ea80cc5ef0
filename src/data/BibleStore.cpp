/*
 * Opens the database and refuses it unless its tables, fields and row counts fit what the later
 * reads rely on. The constructor checks the file first, then tables and fields, then row counts,
 * because counting needs the tables to be there. It ends by preparing the verse query for the
 * simplified script, which selectScript() can replace. verses() runs that one prepared statement
 * again and again, so it resets it before binding new limits. Problems the checks find leave
 * through fail() as a StoreError.
 */
#include "data/BibleStore.h"

#include "data/Schema.h"
#include "data/StoreError.h"

#include <QFileInfo>

BibleStore::BibleStore(const QString &databaseFile)
    : m_file(databaseFile)
{
    const QFileInfo info(databaseFile);
    // Tested before opening, so that a wrong path and a folder each get a message of their own
    // instead of a general database error.
    if (!info.exists())
        fail(QStringLiteral("文件不存在。"));
    if (!info.isFile())
        fail(QStringLiteral("这不是一个文件。"));
    try {
        m_db = std::make_unique<SqliteDatabase>(databaseFile, SqliteDatabase::OpenMode::ReadWrite);
        checkTables();
        checkRowCounts();
    } catch (const DatabaseError &error) {
        fail(QStringLiteral("文件已损坏或不是本程序的数据库（%1）。").arg(QString::fromUtf8(error.what())));
    }
    // Gives verses() a prepared query from the start, even if selectScript() is not called again.
    selectScript(false);
}

// m_verseQuery is declared after m_db and so is destroyed first: the statement goes before the
// connection it was prepared on.
BibleStore::~BibleStore() = default;

void BibleStore::fail(const QString &problem) const
{
    throw StoreError(m_file, problem);
}

void BibleStore::checkTables()
{
    for (const schema::Table &table : schema::tables()) {
        const QString name = QString::fromLatin1(table.name);
        if (!m_db->hasTable(name))
            fail(QStringLiteral("缺少数据表“%1”。").arg(name));
        const QStringList columns = m_db->columnsOf(name);
        for (const schema::Field &field : table.fields) {
            const QString fieldName = QString::fromLatin1(field.name);
            // SQLite treats column names without regard to case, so a field spelled in other
            // capitals still works in the queries and is accepted.
            if (!columns.contains(fieldName, Qt::CaseInsensitive))
                fail(QStringLiteral("数据表“%1”缺少字段“%2”。").arg(name, fieldName));
        }
    }
}

void BibleStore::checkRowCounts()
{
    // Verses are found by position, so the verse tables must hold exactly one row per
    // serial number, numbered without gaps.
    for (const char *table : { "bible", "biblef" }) {
        // Three separate queries: SQLite answers each from the b-tree without a scan.
        const QString name = QString::fromLatin1(table);
        int values[3] = {};
        const char *queries[3]
            = { "SELECT count(*) FROM %1", "SELECT min(rowid) FROM %1", "SELECT max(rowid) FROM %1" };
        for (int i = 0; i < 3; ++i) {
            auto query = m_db->prepare(QString::fromLatin1(queries[i]).arg(SqliteDatabase::quoted(name)));
            query.step();
            values[i] = query.columnInt(0);
        }
        // Row ids are unique, so a count of N with minimum 1 and maximum N leaves no room for a
        // gap. Rows 1, 2, 4 would give count 3 but maximum 4 and be refused.
        if (values[0] != schema::verseRowCount || values[1] != 1 || values[2] != schema::verseRowCount)
            fail(QStringLiteral("数据表“%1”应有 %2 节经文，实际有 %3 行。")
                     .arg(name)
                     .arg(schema::verseRowCount)
                     .arg(values[0]));
    }
    for (const char *table : { "bibleid", "bibleidf" }) {
        auto query = m_db->prepare(QStringLiteral("SELECT count(*) FROM %1").arg(QString::fromLatin1(table)));
        query.step();
        if (query.columnInt(0) != schema::bookCount)
            fail(QStringLiteral("数据表“%1”应有 %2 卷书，实际有 %3 行。")
                     .arg(QString::fromLatin1(table))
                     .arg(schema::bookCount)
                     .arg(query.columnInt(0)));
    }
    auto save = m_db->prepare(QStringLiteral("SELECT count(*) FROM save"));
    save.step();
    if (save.columnInt(0) < 1)
        fail(QStringLiteral("数据表“save”中没有设置记录。"));
}

void BibleStore::selectScript(bool traditional)
{
    m_traditional = traditional;
    // A table name cannot be a bound parameter, so changing the script means preparing a new
    // statement; only the row limits are bound later.
    m_verseQuery = std::make_unique<SqliteStatement>(m_db->prepare(
        QStringLiteral("SELECT strjw, chaptersn, versesn, soundname, soundstart, soundend, preend FROM %1 "
                       "WHERE rowid BETWEEN ?1 AND ?2 ORDER BY rowid")
            .arg(verseTable())));
}

QString BibleStore::verseTable() const
{
    return m_traditional ? QStringLiteral("biblef") : QStringLiteral("bible");
}

QString BibleStore::catalogueTable() const
{
    return m_traditional ? QStringLiteral("bibleidf") : QStringLiteral("bibleid");
}

std::vector<CatalogueRecord> BibleStore::catalogue()
{
    std::vector<CatalogueRecord> rows;
    auto query = m_db->prepare(QStringLiteral(
        "SELECT fullname, shortname, py, kindsn, ChapterNumber, firstSN, verseNumber FROM %1 ORDER BY rowid")
                                   .arg(catalogueTable()));
    while (query.step()) {
        CatalogueRecord row;
        row.fullname = query.columnText(0);
        row.shortname = query.columnText(1);
        row.py = query.columnText(2);
        // Columns 3 to 6 must hold numbers. SQLite would read a null or a word as 0 without
        // complaint, so such cells are refused before columnInt() is used. The message counts rows
        // from 1, hence size() + 1.
        for (int column = 3; column <= 6; ++column) {
            if (query.isNull(column) || query.isText(column))
                fail(QStringLiteral("数据表“%1”第 %2 行的字段“%3”不是数字。")
                         .arg(catalogueTable())
                         .arg(rows.size() + 1)
                         .arg(query.columnName(column)));
        }
        row.kindsn = query.columnInt(3);
        row.chapterNumber = query.columnInt(4);
        row.firstSN = query.columnInt(5);
        row.verseNumber = query.columnInt(6);
        rows.push_back(row);
    }
    return rows;
}

std::vector<VerseRecord> BibleStore::verses(int firstRow, int count)
{
    std::vector<VerseRecord> rows;
    if (count <= 0)
        return rows;
    rows.reserve(count);
    try {
        m_verseQuery->reset();
        // Rows count from 0 but row ids from 1, and BETWEEN includes both ends: firstRow 0 with
        // count 3 reads row ids 1 to 3. Limits beyond the table are no error; fewer rows come
        // back, or none.
        m_verseQuery->bind(1, firstRow + 1).bind(2, firstRow + count);
        while (m_verseQuery->step()) {
            VerseRecord row;
            row.strjw = m_verseQuery->columnText(0);
            row.chaptersn = m_verseQuery->columnInt(1);
            row.versesn = m_verseQuery->columnInt(2);
            row.soundname = m_verseQuery->columnText(3);
            row.soundstart = float(m_verseQuery->columnDouble(4));
            row.soundend = float(m_verseQuery->columnDouble(5));
            row.preend = float(m_verseQuery->columnDouble(6));
            rows.push_back(std::move(row));
        }
        m_verseQuery->reset();
    } catch (const DatabaseError &error) {
        // Must come before fail(), which throws: the statement is kept for later calls and should
        // not stay halfway through a result.
        m_verseQuery->reset();
        fail(QStringLiteral("经文无法读取（%1）。").arg(QString::fromUtf8(error.what())));
    }
    return rows;
}

VerseRecord BibleStore::verse(int row)
{
    auto rows = verses(row, 1);
    // A row outside the table gives a default record, not an exception.
    return rows.empty() ? VerseRecord {} : rows.front();
}
