/*
 * Keeps one settings row in memory and in the database in step. The constructor loads the first
 * row of `save`, the getters answer from that copy alone, and a change reaches the row before it
 * reaches the copy. A Key is at once the index into the schema's fields, into the values and, plus
 * one, into the loaded columns, so these orders must agree. Loaded values and new ones pass
 * through the same conversion, which is what makes them comparable.
 */
#include "data/Settings.h"

#include "data/Schema.h"
#include "data/StoreError.h"
#include "platform/SqliteDatabase.h"

#include <QMetaEnum>

namespace {

const schema::Table &saveTable()
{
    return schema::table("save");
}

// Values the way the old record sets converted them: numbers may arrive as text that
// holds a number, flags as any number (non-zero is True).
bool convert(schema::FieldType type, const QVariant &raw, QVariant &out)
{
    // NULL has no default here: it counts as not convertible, so a NULL in the row makes the
    // constructor throw.
    if (!raw.isValid() || raw.isNull())
        return false;
    bool ok = true;
    switch (type) {
    case schema::FieldType::Text:
        out = raw.toString();
        return true;
    case schema::FieldType::Real:
        out = raw.toString().trimmed().toDouble(&ok);
        return ok;
    case schema::FieldType::Integer: {
        const double number = raw.toString().trimmed().toDouble(&ok);
        // The range is tested on the double, before the cast, because casting a number outside int
        // is undefined. The text "12.6" passes and becomes 13.
        if (!ok || number < -2147483648.0 || number > 2147483647.0)
            return false;
        out = int(qRound64(number));
        return true;
    }
    case schema::FieldType::Flag: {
        const QString text = raw.toString().trimmed();
        if (text.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0) {
            out = true;
            return true;
        }
        if (text.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0) {
            out = false;
            return true;
        }
        // "-1" gives true and "0" gives false. For text that is no number `out` is still written,
        // so callers must look at the result first.
        out = text.toDouble(&ok) != 0.0;
        return ok;
    }
    }
    return false;
}

} // namespace

Settings::Settings(SqliteDatabase &db, const QString &file, QObject *parent)
    : QObject(parent)
    , m_db(db)
    , m_file(file)
    , m_values(KeyCount)
{
    // Adding a Key stops the build here until the number is changed; the schema's field list has
    // to grow with it, in the same place.
    static_assert(KeyCount == 34);
    const auto &fields = saveTable().fields;
    Q_ASSERT(fields.size() == size_t(KeyCount));

    QStringList names;
    for (const auto &field : fields)
        names << SqliteDatabase::quoted(QString::fromLatin1(field.name));
    auto query = db.prepare(
        QStringLiteral("SELECT rowid, %1 FROM save ORDER BY rowid LIMIT 1").arg(names.join(QLatin1Char(','))));
    if (!query.step())
        throw StoreError(file, QStringLiteral("数据表“save”中没有设置记录。"));
    // Column 0 is the rowid, so field `key` is read from column key + 1. The rowid is kept because
    // the updates address this same row.
    m_rowId = query.columnValue(0).toLongLong();
    for (int key = 0; key < KeyCount; ++key) {
        QVariant value;
        const QVariant raw = query.columnValue(key + 1);
        if (!convert(fields[key].type, raw, value))
            throw StoreError(file,
                QStringLiteral("设置字段“%1”的值“%2”无法转换。")
                    .arg(
                        QString::fromLatin1(fields[key].name), raw.isNull() ? QStringLiteral("(空)") : raw.toString()));
        m_values[key] = value;
    }
}

QString Settings::fieldName(Key key)
{
    return QString::fromLatin1(saveTable().fields.at(key).name);
}

int Settings::integer(Key key) const
{
    return m_values[key].toInt();
}

bool Settings::flag(Key key) const
{
    return m_values[key].toBool();
}

double Settings::real(Key key) const
{
    return m_values[key].toDouble();
}

QString Settings::text(Key key) const
{
    return m_values[key].toString();
}

QVariant Settings::normalised(Key key, const QVariant &value) const
{
    // A value that cannot be converted turns into the current one, so setMany() sees no difference
    // and leaves the field alone.
    QVariant out;
    if (!convert(saveTable().fields.at(key).type, value, out))
        return m_values[key];
    return out;
}

void Settings::set(Key key, const QVariant &value)
{
    setMany({ { key, value } });
}

bool Settings::setMany(const std::vector<std::pair<Key, QVariant>> &changes, QString *failure)
{
    std::vector<std::pair<Key, QVariant>> next;
    for (const auto &[key, value] : changes) {
        QVariant normal = normalised(key, value);
        if (normal != m_values[key])
            next.emplace_back(key, std::move(normal));
    }
    // Nothing differs, so this succeeds without touching the database and without a signal.
    if (next.empty())
        return true;
    // Several fields go in one transaction: all of them are stored, or none.
    const bool batch = next.size() > 1;
    // A single UPDATE is atomic in SQLite by itself; only several need the explicit transaction.
    // IMMEDIATE takes the write lock at the start instead of at the first UPDATE.
    try {
        if (batch)
            m_db.exec(QStringLiteral("BEGIN IMMEDIATE"));
        for (const auto &[key, value] : next) {
            auto update = m_db.prepare(
                QStringLiteral("UPDATE save SET %1 = ?1 WHERE rowid = ?2").arg(SqliteDatabase::quoted(fieldName(key))));
            update.bind(1, value);
            update.bind(2, QVariant(m_rowId));
            update.step();
        }
        if (batch)
            m_db.exec(QStringLiteral("COMMIT"));
    } catch (const DatabaseError &error) {
        if (batch) {
            try {
                m_db.exec(QStringLiteral("ROLLBACK"));
            } catch (const DatabaseError &) {
                // Nothing was committed; SQLite has already rolled back.
            }
        }
        if (failure) {
            *failure = QString::fromUtf8(error.what());
            return false;
        }
        for (const auto &change : next)
            emit writeFailed(change.first, QString::fromUtf8(error.what()));
        emit changesNotStored(next.front().first, QString::fromUtf8(error.what()));
        return false;
    }
    // Reached only when everything is stored. All values are replaced before the first changed()
    // goes out, so a slot that reads other fields of the same batch sees their new values.
    for (const auto &[key, value] : next)
        m_values[key] = value;
    for (const auto &change : next)
        emit changed(change.first);
    return true;
}
