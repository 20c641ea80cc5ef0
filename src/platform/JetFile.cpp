/*
 * Reads whole tables from a Jet 4 database through libmdb. The constructor checks the header and
 * the catalog page through its own file handle before libmdb opens the same path and loads the
 * table list. read() then looks a table up by name, binds a text buffer to each column and fetches
 * row by row, cracking each row a second time for nulls and numbers. Failed checks throw
 * JetFileError, so the caller gets no partly filled table.
 */
#include "platform/JetFile.h"

#include <QFile>
#include <QtEndian>

#include <bit>
#include <cstring>

extern "C" {
#include <mdbtools.h>
}

namespace {

constexpr int pageSize = 4096; // Jet 4
constexpr int catalogPage = 2; // MSysObjects' definition
constexpr unsigned char tableDefinitionPage = 0x02;
// The low 13 bits cover any offset in a 4096-byte page; Jet keeps row flags in the bits above.
constexpr int rowOffsetMask = 0x1fff;

// Both names are 15 characters long, the length headerProblem() cuts out at offset 4. A change to
// either must keep the two in step.
const char jetMagic[] = "Standard Jet DB";
const char aceMagic[] = "Standard ACE DB";

QString damaged(const QString &what)
{
    return QStringLiteral("文件已损坏或不完整（%1）。").arg(what);
}

JetType typeOf(int columnType)
{
    switch (columnType) {
    case MDB_BOOL:
        return JetType::Boolean;
    case MDB_INT:
        return JetType::Integer;
    case MDB_LONGINT:
        return JetType::LongInteger;
    case MDB_FLOAT:
        return JetType::Single;
    case MDB_TEXT:
        return JetType::Text;
    case MDB_MEMO:
        return JetType::Memo;
    default:
        return JetType::Other;
    }
}

// Zero means that read() does not decode raw bytes for the type: booleans come from the null
// bitmap, texts from the bound buffers, and a column of type Other gets only its null flag.
int fixedSize(JetType type)
{
    switch (type) {
    case JetType::Integer:
        return 2;
    case JetType::LongInteger:
    case JetType::Single:
        return 4;
    default:
        return 0;
    }
}

} // namespace

int JetTable::columnIndex(const QString &name) const
{
    for (size_t i = 0; i < columns.size(); ++i) {
        if (columns[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return int(i);
    }
    return -1;
}

// Holds the same file twice, as a QFile for checking pages and as libmdb's handle for the data. If
// the JetFile constructor throws halfway, the finished m_handle member is still destroyed, which
// closes both.
struct JetFile::Handle {
    QFile file;
    MdbHandle *mdb = nullptr;

    ~Handle()
    {
        if (mdb)
            mdb_close(mdb);
    }

    // The first byte of page `page`, or -1 when the page is not in the file.
    int pageType(qint64 page)
    {
        char type = 0;
        // QFile can seek beyond the end without failing, so it is the one-byte read that shows
        // whether the page exists.
        if (!file.seek(page * pageSize) || file.read(&type, 1) != 1)
            return -1;
        return static_cast<unsigned char>(type);
    }
};

// An empty result means that the file may be opened; otherwise it is the message to show. The ACE
// test comes first, so that a newer Access file gets its own explanation instead of being called
// no Jet database at all. The size test in the second condition must stay ahead of the at() calls,
// which need those bytes to exist.
QString JetFile::headerProblem(const QByteArray &firstPage, qint64 fileSize)
{
    const QByteArray format = firstPage.mid(4, 15);
    if (format == QByteArray(aceMagic))
        return QStringLiteral(
            "这是 Access 2007 或更新版本（ACE）的文件，只能导入 Jet 4（Access 2000）格式的旧版数据库。");
    if (firstPage.size() < 0x20 || format != QByteArray(jetMagic) || firstPage.at(0) != 0 || firstPage.at(1) != 1)
        return QStringLiteral("这不是旧版程序的数据库文件（不是 Jet 数据库）。");
    const int version = static_cast<unsigned char>(firstPage.at(0x14));
    if (version == MDB_VER_JET3)
        return QStringLiteral("这是 Access 97（Jet 3）格式的文件，只能导入 Jet 4（Access 2000）格式的旧版数据库。");
    if (version != MDB_VER_JET4)
        return QStringLiteral("不认识的 Jet 数据库版本（%1），只能导入 Jet 4（Access 2000）格式的旧版数据库。")
            .arg(version);
    // Page 2 must be present, so three full pages are the minimum: 12288 bytes pass, while 8192
    // and 12289 are refused.
    if (fileSize % pageSize != 0 || fileSize < qint64(catalogPage + 1) * pageSize)
        return damaged(QStringLiteral("文件大小 %1 字节不是完整的页").arg(fileSize));
    return {};
}

JetFile::JetFile(const QString &path)
    : m_handle(std::make_unique<Handle>())
{
    m_handle->file.setFileName(path);
    if (!m_handle->file.open(QIODevice::ReadOnly))
        throw JetFileError(QStringLiteral("无法打开文件：%1").arg(m_handle->file.errorString()));
    const QString problem = headerProblem(m_handle->file.read(pageSize), m_handle->file.size());
    if (!problem.isEmpty())
        throw JetFileError(problem);
    m_pageCount = m_handle->file.size() / pageSize;
    if (m_handle->pageType(catalogPage) != tableDefinitionPage)
        throw JetFileError(damaged(QStringLiteral("目录页无法读取")));

    // Opened without MDB_WRITABLE: libmdb opens the file for reading only.
    m_handle->mdb = mdb_open(QFile::encodeName(path).constData(), MDB_NOFLAGS);
    if (!m_handle->mdb)
        throw JetFileError(damaged(QStringLiteral("无法读取数据库结构")));
    if (!mdb_read_catalog(m_handle->mdb, MDB_TABLE))
        throw JetFileError(damaged(QStringLiteral("无法读取数据表目录")));
}

JetFile::~JetFile() = default;

QStringList JetFile::tableNames() const
{
    QStringList names;
    GPtrArray *catalog = m_handle->mdb->catalog;
    for (guint i = 0; catalog && i < catalog->len; ++i) {
        const auto *entry = static_cast<MdbCatalogEntry *>(g_ptr_array_index(catalog, i));
        if (entry->object_type == MDB_TABLE)
            names << QString::fromUtf8(entry->object_name);
    }
    return names;
}

bool JetFile::hasTable(const QString &name) const
{
    return tableNames().contains(name, Qt::CaseInsensitive);
}

JetTable JetFile::read(const QString &name)
{
    MdbCatalogEntry *entry = nullptr;
    GPtrArray *catalog = m_handle->mdb->catalog;
    for (guint i = 0; catalog && i < catalog->len && !entry; ++i) {
        auto *candidate = static_cast<MdbCatalogEntry *>(g_ptr_array_index(catalog, i));
        if (candidate->object_type == MDB_TABLE
            && QString::fromUtf8(candidate->object_name).compare(name, Qt::CaseInsensitive) == 0)
            entry = candidate;
    }
    if (!entry)
        throw JetFileError(QStringLiteral("文件中没有数据表“%1”。").arg(name));
    const QString unreadable = damaged(QStringLiteral("数据表“%1”无法读取").arg(name));
    // The page number comes from the file itself, so it is checked for range and page type before
    // libmdb parses that page as a table definition.
    if (qint64(entry->table_pg) >= m_pageCount || m_handle->pageType(entry->table_pg) != tableDefinitionPage)
        throw JetFileError(unreadable);

    // The deleter also frees the definition when one of the checks below throws.
    std::unique_ptr<MdbTableDef, void (*)(MdbTableDef *)> table(mdb_read_table(entry), mdb_free_tabledef);
    if (!table || !mdb_read_columns(table.get()) || table->num_cols == 0)
        throw JetFileError(unreadable);

    MdbHandle *mdb = m_handle->mdb;
    JetTable result;
    result.name = name;
    const unsigned columnCount = table->num_cols;
    // libmdb keeps the addresses of these buffers and lengths and writes to them on each fetch, so
    // neither vector may be resized once the columns are bound.
    std::vector<std::vector<char>> buffers(columnCount, std::vector<char>(mdb->bind_size + 1));
    std::vector<int> lengths(columnCount);
    for (unsigned i = 0; i < columnCount; ++i) {
        const auto *col = static_cast<MdbColumn *>(g_ptr_array_index(table->columns, i));
        JetColumn column { QString::fromUtf8(col->name), typeOf(col->col_type), 0 };
        if (column.type == JetType::Text)
            column.maxChars = col->col_size / 2; // stored as UTF-16
        result.columns.push_back(column);
        mdb_bind_column(table.get(), int(i) + 1, buffers[i].data(), &lengths[i]);
    }

    std::vector<MdbField> fields(columnCount);
    mdb_rewind_table(table.get());
    while (mdb_fetch_row(table.get())) {
        // The row libmdb has just bound, cracked once more for what binding loses: the
        // null bitmap and the raw bytes of the numbers.
        int start = 0;
        size_t size = 0;
        // The fetch has already moved cur_row past the row it delivered, hence the minus one:
        // after the first row of a page cur_row is 1 and row 0 is looked up.
        if (table->cur_row == 0 || mdb_find_row(mdb, int(table->cur_row) - 1, &start, &size) != 0)
            throw JetFileError(unreadable);
        const int cracked = mdb_crack_row(table.get(), start & rowOffsetMask, size, fields.data());
        if (cracked < 0)
            throw JetFileError(unreadable);
        std::vector<JetValue> row(columnCount);
        for (unsigned i = 0; i < columnCount; ++i) {
            const MdbField &field = fields[i];
            // The slot is taken from colnum, not from i. It indexes the columns, the row and the
            // buffers, so it must be in range first.
            if (field.colnum < 0 || unsigned(field.colnum) >= columnCount)
                throw JetFileError(unreadable);
            const JetType type = result.columns[field.colnum].type;
            JetValue &value = row[field.colnum];
            if (type == JetType::Boolean) {
                // Stored in the null bitmap itself: a set bit is True.
                value.null = false;
                // A clear bit is reported as null, so is_null 1 becomes 0 (False) and is_null 0
                // becomes 1 (True).
                value.integer = field.is_null ? 0 : 1;
                continue;
            }
            value.null = field.is_null != 0;
            if (value.null)
                continue;
            const int bytes = fixedSize(type);
            if (bytes > 0) {
                // The whole number must lie inside the page buffer: a 4-byte value may start at
                // 4092 at the latest.
                if (field.start < 0 || field.siz < bytes || field.start + bytes > pageSize)
                    throw JetFileError(unreadable);
                // Jet stores numbers with the low byte first, whatever the host's order: the bytes
                // ff ff give -1 as an Integer, and 00 00 80 3f give 1.0 as a Single.
                const unsigned char *raw = mdb->pg_buf + field.start;
                if (type == JetType::Integer)
                    value.integer = qFromLittleEndian<qint16>(raw);
                else if (type == JetType::LongInteger)
                    value.integer = qFromLittleEndian<qint32>(raw);
                else
                    value.single = std::bit_cast<float>(qFromLittleEndian<quint32>(raw));
            } else if (type == JetType::Text || type == JetType::Memo) {
                // Text comes from the buffer filled by the fetch, not from the page; the length
                // search stops at the buffer's end even without a terminator.
                const std::vector<char> &buffer = buffers[field.colnum];
                value.text = QString::fromUtf8(buffer.data(), int(qstrnlen(buffer.data(), buffer.size())));
            }
        }
        result.rows.push_back(std::move(row));
    }
    // A page cut off or overwritten loses its rows silently in libmdb: the definition's
    // own count tells.
    if (result.rows.size() != table->num_rows)
        throw JetFileError(damaged(QStringLiteral("数据表“%1”应有 %2 行，只读到 %3 行")
                                       .arg(name)
                                       .arg(table->num_rows)
                                       .arg(result.rows.size())));
    // Reached only when the row count matches the definition; a table that declares 0 rows returns
    // its columns and no rows.
    return result;
}
