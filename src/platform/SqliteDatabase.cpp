/*
 * Wraps a SQLite connection and its prepared statements so that failures in opening, preparing,
 * binding, stepping and exec() surface as DatabaseError. SqliteDatabase opens and configures the
 * connection and makes statements with prepare(); a statement is then bound, stepped until step()
 * returns false, and read column by column between the steps. Text crosses the border as UTF-8. A
 * statement holds a plain pointer to the connection and must be gone before its SqliteDatabase:
 * sqlite3_close() refuses to close while one is still alive.
 */
#include "platform/SqliteDatabase.h"

#include <QStringList>

#include <sqlite3.h>

SqliteStatement::SqliteStatement(sqlite3 *db, sqlite3_stmt *statement)
    : m_db(db)
    , m_statement(statement)
{
}

SqliteStatement::SqliteStatement(SqliteStatement &&other) noexcept
    : m_db(other.m_db)
    , m_statement(other.m_statement)
{
    // Finalizing a null statement does nothing, so the emptied source can still be destroyed.
    other.m_statement = nullptr;
}

SqliteStatement &SqliteStatement::operator=(SqliteStatement &&other) noexcept
{
    // Without this test a self-assignment would finalize the statement and then keep it.
    if (this != &other) {
        sqlite3_finalize(m_statement);
        m_db = other.m_db;
        m_statement = other.m_statement;
        other.m_statement = nullptr;
    }
    return *this;
}

SqliteStatement::~SqliteStatement()
{
    sqlite3_finalize(m_statement);
}

void SqliteStatement::check(int rc) const
{
    if (rc != SQLITE_OK)
        throw DatabaseError(sqlite3_errmsg(m_db));
}

SqliteStatement &SqliteStatement::bind(int index, int value)
{
    check(sqlite3_bind_int(m_statement, index, value));
    return *this;
}

SqliteStatement &SqliteStatement::bind(int index, double value)
{
    check(sqlite3_bind_double(m_statement, index, value));
    return *this;
}

SqliteStatement &SqliteStatement::bind(int index, const QString &value)
{
    const QByteArray utf8 = value.toUtf8();
    // SQLITE_TRANSIENT makes SQLite copy the bytes, since utf8 is gone when this returns. A null
    // QString is bound as empty text, not as NULL.
    check(sqlite3_bind_text(m_statement, index, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT));
    return *this;
}

SqliteStatement &SqliteStatement::bind(int index, const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::Bool:
        // Flags are stored the way the settings record has always held them: True is -1.
        return bind(index, value.toBool() ? -1 : 0);
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        // The 64-bit call keeps values the int overload would cut, such as large row ids.
        check(sqlite3_bind_int64(m_statement, index, value.toLongLong()));
        return *this;
    case QMetaType::Float:
    case QMetaType::Double:
        return bind(index, value.toDouble());
    default:
        return bind(index, value.toString());
    }
}

bool SqliteStatement::step()
{
    const int rc = sqlite3_step(m_statement);
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    throw DatabaseError(sqlite3_errmsg(m_db));
}

void SqliteStatement::reset()
{
    // sqlite3_reset() alone keeps the old values; after the clearing, a parameter not bound again
    // is NULL. Its return code repeats the error of the last step(), which has already been
    // thrown.
    sqlite3_reset(m_statement);
    sqlite3_clear_bindings(m_statement);
}

int SqliteStatement::columnCount() const
{
    return sqlite3_column_count(m_statement);
}

QString SqliteStatement::columnName(int column) const
{
    return QString::fromUtf8(sqlite3_column_name(m_statement, column));
}

bool SqliteStatement::isNull(int column) const
{
    // Ask before reading the column: once SQLite has converted a value, its reported type is
    // undefined.
    return sqlite3_column_type(m_statement, column) == SQLITE_NULL;
}

bool SqliteStatement::isText(int column) const
{
    const int type = sqlite3_column_type(m_statement, column);
    return type == SQLITE_TEXT || type == SQLITE_BLOB;
}

int SqliteStatement::columnInt(int column) const
{
    return sqlite3_column_int(m_statement, column);
}

double SqliteStatement::columnDouble(int column) const
{
    return sqlite3_column_double(m_statement, column);
}

QString SqliteStatement::columnText(int column) const
{
    const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(m_statement, column));
    // The size is asked after the text, because sqlite3_column_text() may convert the value and
    // change its length.
    const int bytes = sqlite3_column_bytes(m_statement, column);
    return text ? QString::fromUtf8(text, bytes) : QString();
}

QVariant SqliteStatement::columnValue(int column) const
{
    switch (sqlite3_column_type(m_statement, column)) {
    case SQLITE_INTEGER:
        return QVariant(qlonglong(sqlite3_column_int64(m_statement, column)));
    case SQLITE_FLOAT:
        return QVariant(columnDouble(column));
    case SQLITE_NULL:
        return QVariant();
    default:
        return QVariant(columnText(column));
    }
}

SqliteDatabase::SqliteDatabase(const QString &path, OpenMode mode)
    : m_path(path)
{
    int flags = SQLITE_OPEN_FULLMUTEX;
    switch (mode) {
    case OpenMode::ReadOnly:
        flags |= SQLITE_OPEN_READONLY;
        break;
    case OpenMode::ReadWrite:
        flags |= SQLITE_OPEN_READWRITE;
        break;
    case OpenMode::Create:
        flags |= SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
        break;
    }
    const int rc = sqlite3_open_v2(path.toUtf8().constData(), &m_db, flags, nullptr);
    if (rc != SQLITE_OK) {
        // Even a failed open usually leaves a handle that has to be closed, and the message must
        // be copied out before that.
        const QString message = m_db ? QString::fromUtf8(sqlite3_errmsg(m_db)) : QStringLiteral("out of memory");
        sqlite3_close(m_db);
        m_db = nullptr;
        throw DatabaseError(message.toStdString());
    }
    // Another program writing the file holds it for a moment; waiting longer would
    // freeze the operator's screen.
    sqlite3_busy_timeout(m_db, 500);
    setPageCache(idleCacheKiB);
    // A non-database file opens fine and only fails on the first read: read now.
    try {
        exec(QStringLiteral("SELECT count(*) FROM sqlite_master"));
    } catch (...) {
        // The destructor does not run when a constructor throws, so the connection is closed here.
        sqlite3_close(m_db);
        m_db = nullptr;
        throw;
    }
}

SqliteDatabase::~SqliteDatabase()
{
    sqlite3_close(m_db);
}

// A negative cache_size counts KiB instead of pages: 256 is sent as -256.
void SqliteDatabase::setPageCache(int kib)
{
    // Lowering it lets the pages beyond it go at once. A failure only leaves the size.
    const QByteArray sql = "PRAGMA cache_size = -" + QByteArray::number(kib);
    sqlite3_exec(m_db, sql.constData(), nullptr, nullptr, nullptr);
}

void SqliteDatabase::exec(const QString &sql)
{
    char *error = nullptr;
    if (sqlite3_exec(m_db, sql.toUtf8().constData(), nullptr, nullptr, &error) != SQLITE_OK) {
        const std::string message = error ? error : sqlite3_errmsg(m_db);
        sqlite3_free(error);
        throw DatabaseError(message);
    }
}

SqliteStatement SqliteDatabase::prepare(const QString &sql)
{
    sqlite3_stmt *statement = nullptr;
    const QByteArray utf8 = sql.toUtf8();
    // Only the first statement of sql is compiled; with the null last argument, whatever follows
    // it is dropped without notice.
    if (sqlite3_prepare_v2(m_db, utf8.constData(), int(utf8.size()), &statement, nullptr) != SQLITE_OK)
        throw DatabaseError(sqlite3_errmsg(m_db));
    return SqliteStatement(m_db, statement);
}

bool SqliteDatabase::hasTable(const QString &table)
{
    auto query
        = prepare(QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?1 COLLATE NOCASE"));
    query.bind(1, table);
    return query.step();
}

QStringList SqliteDatabase::columnsOf(const QString &table)
{
    QStringList columns;
    auto query = prepare(QStringLiteral("SELECT name FROM pragma_table_info(?1)"));
    query.bind(1, table);
    while (query.step())
        columns << query.columnText(0);
    return columns;
}

QString SqliteDatabase::quoted(const QString &identifier)
{
    QString escaped = identifier;
    // Identifiers cannot be bound as parameters, so they are quoted: a"b becomes "a""b".
    escaped.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + escaped + QLatin1Char('"');
}

std::vector<qint64> SqliteDatabase::firstRowIds(const QString &table, int limit)
{
    std::vector<qint64> ids;
    auto query = prepare(QStringLiteral("SELECT rowid FROM %1 ORDER BY rowid LIMIT ?1").arg(quoted(table)));
    query.bind(1, limit);
    // Gaps in the numbering do not matter: with rows 1, 2 and 5, a limit of 3 returns just these.
    while (query.step())
        ids.push_back(query.columnValue(0).toLongLong());
    return ids;
}
