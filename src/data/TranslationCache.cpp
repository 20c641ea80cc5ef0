/*
 * Copies a translation into two tables and reads it back by name. Storing replaces the verses and
 * the translation's own row in one transaction, creating the tables on first use. The readers may
 * run before any copy was made, so they check for the table first and answer with empty results.
 */
#include "data/TranslationCache.h"

#include "platform/SqliteDatabase.h"
#include "platform/SqliteTransaction.h"

namespace {

// Joins the book names in store() and splits them in bookNames(), so a name must not contain it.
const QChar bookNameSeparator = QLatin1Char('\n');

} // namespace

TranslationCache::TranslationCache(SqliteDatabase &db)
    : m_db(db)
{
}

void TranslationCache::createTables()
{
    m_db.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS translation (name TEXT PRIMARY KEY, version TEXT NOT NULL, "
                             "books TEXT NOT NULL)"));
    // Without a rowid the rows lie in the order of the primary key, so a run of verses of one
    // translation is read from neighbouring entries.
    m_db.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS translationverse (name TEXT NOT NULL, sn INTEGER NOT NULL, "
                             "text TEXT NOT NULL, PRIMARY KEY (name, sn)) WITHOUT ROWID"));
}

QString TranslationCache::cachedVersion(const QString &name)
{
    if (!m_db.hasTable(QStringLiteral("translation")))
        return QString();
    SqliteStatement query = m_db.prepare(QStringLiteral("SELECT version FROM translation WHERE name = ?"));
    query.bind(1, name);
    if (!query.step())
        return QString();
    // An empty version is still a copy.
    const QString version = query.columnText(0);
    // isCurrent() takes a null string to mean that there is no copy, so an empty version has to
    // come back as empty but not null.
    return version.isNull() ? QStringLiteral("") : version;
}

void TranslationCache::store(const BibleModuleText &text)
{
    SqliteTransaction transaction(m_db);
    createTables();
    const QString &name = text.info.name;
    // The old verses go first: a new copy with fewer verses would otherwise leave the old tail
    // behind.
    SqliteStatement remove = m_db.prepare(QStringLiteral("DELETE FROM translationverse WHERE name = ?"));
    remove.bind(1, name);
    remove.step();
    SqliteStatement insert
        = m_db.prepare(QStringLiteral("INSERT INTO translationverse (name, sn, text) VALUES (?, ?, ?)"));
    for (size_t i = 0; i < text.verses.size(); ++i) {
        insert.reset();
        insert.bind(1, name);
        // Serial numbers start at 1, so verses[0] is stored as 1.
        insert.bind(2, int(i) + 1);
        insert.bind(3, text.verses[i]);
        insert.step();
    }
    SqliteStatement row
        = m_db.prepare(QStringLiteral("INSERT OR REPLACE INTO translation (name, version, books) VALUES (?, ?, ?)"));
    row.bind(1, name);
    row.bind(2, text.info.version);
    row.bind(3, text.bookNames.join(bookNameSeparator));
    row.step();
    transaction.commit();
}

std::vector<QString> TranslationCache::verses(const QString &name, int firstSerial, int count)
{
    // A negative count is raised to 0 before the cast, which would turn it into a huge size.
    std::vector<QString> texts(size_t(std::max(count, 0)));
    if (count <= 0 || !m_db.hasTable(QStringLiteral("translationverse")))
        return texts;
    SqliteStatement query = m_db.prepare(
        QStringLiteral("SELECT sn, text FROM translationverse WHERE name = ? AND sn >= ? AND sn < ? ORDER BY sn"));
    query.bind(1, name);
    query.bind(2, firstSerial);
    // The upper bound is exclusive: from 31 with a count of 3 the query covers 31, 32 and 33.
    query.bind(3, firstSerial + count);
    // Each text is placed by its serial number, so a verse that is not stored leaves its own entry
    // empty and does not move the later ones up.
    while (query.step())
        texts[size_t(query.columnInt(0) - firstSerial)] = query.columnText(1);
    return texts;
}

QStringList TranslationCache::bookNames(const QString &name)
{
    if (!m_db.hasTable(QStringLiteral("translation")))
        return {};
    SqliteStatement query = m_db.prepare(QStringLiteral("SELECT books FROM translation WHERE name = ?"));
    query.bind(1, name);
    if (!query.step())
        return {};
    return query.columnText(0).split(bookNameSeparator);
}
