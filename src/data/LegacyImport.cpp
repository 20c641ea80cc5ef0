#include "data/LegacyImport.h"

#include "data/BibleStore.h"
#include "data/Categories.h"
#include "data/Schema.h"
#include "data/SettingRanges.h"
#include "data/StoreError.h"
#include "data/VerseCounts.h"
#include "platform/SqliteDatabase.h"
#include "platform/SqliteTransaction.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cmath>
#include <map>
#include <utility>

namespace {

constexpr int bannerTextMax = 30; // characters the banner holds
constexpr int shortTextMax = 50; // the old Text(50) fields
constexpr int pathTextMax = 255;
constexpr int colourMax = 0xFFFFFF;
constexpr double timeMax = 24 * 3600; // seconds into a chapter's recording

using schema::FieldType;

// How one field of `save` is taken.
struct SaveRule {
    enum Kind { Own, Flag, Range, Colour, Text } kind;
    int min = 0;
    int max = 0;
};

const std::map<QString, SaveRule> &saveRules()
{
    static const std::map<QString, SaveRule> rules = {
        { QStringLiteral("VER"), { SaveRule::Own } },
        { QStringLiteral("vername"), { SaveRule::Own } },
        { QStringLiteral("ft"), { SaveRule::Flag } },
        { QStringLiteral("btrue"), { SaveRule::Range, 0, 1 } },
        { QStringLiteral("bname"), { SaveRule::Range, 0, 32767 } },
        { QStringLiteral("bsize"), { SaveRule::Range, 0, 15 } },
        { QStringLiteral("bbkcolor"), { SaveRule::Colour } },
        { QStringLiteral("bfcolor"), { SaveRule::Colour } },
        { QStringLiteral("btext"), { SaveRule::Text, 0, bannerTextMax } },
        { QStringLiteral("whj"), { SaveRule::Range, 0, 10 } },
        { QStringLiteral("wname"), { SaveRule::Range, 0, 32767 } },
        { QStringLiteral("tname"), { SaveRule::Range, 0, 32767 } },
        { QStringLiteral("wsize"), { SaveRule::Range, 0, 16 } },
        { QStringLiteral("wbkcolor"), { SaveRule::Colour } },
        { QStringLiteral("wfcolor"), { SaveRule::Colour } },
        { QStringLiteral("tcolor"), { SaveRule::Colour } },
        { QStringLiteral("bkimagetrue"), { SaveRule::Flag } },
        { QStringLiteral("bkimage"), { SaveRule::Text, 0, pathTextMax } },
        { QStringLiteral("jcolor"), { SaveRule::Colour } },
        { QStringLiteral("up"), { SaveRule::Range, 0, settingranges::verticalMarginMax } },
        { QStringLiteral("down"), { SaveRule::Range, 0, settingranges::verticalMarginMax } },
        { QStringLiteral("left"), { SaveRule::Range, 0, settingranges::horizontalMarginMax } },
        { QStringLiteral("right"), { SaveRule::Range, 0, settingranges::horizontalMarginMax } },
        { QStringLiteral("cshow"), { SaveRule::Flag } },
        { QStringLiteral("lrck1"), { SaveRule::Range, 0, 1 } },
        { QStringLiteral("lrck2"), { SaveRule::Range, 0, 1 } },
        { QStringLiteral("lrcopc"), { SaveRule::Range, 0, 2 } },
        { QStringLiteral("lrccolor"), { SaveRule::Colour } },
        { QStringLiteral("playtime"), { SaveRule::Range, settingranges::playtimeMin, settingranges::playtimeMax } },
        { QStringLiteral("playauto"), { SaveRule::Range, 0, 1 } },
        { QStringLiteral("lrcgd"), { SaveRule::Flag } },
        { QStringLiteral("handlrc"), { SaveRule::Flag } },
        { QStringLiteral("bkmusic"), { SaveRule::Flag } },
        { QStringLiteral("musicn"), { SaveRule::Range, 0, 100 } },
    };
    return rules;
}

bool typeFits(FieldType field, JetType stored)
{
    switch (field) {
    case FieldType::Text:
        return stored == JetType::Text || stored == JetType::Memo;
    case FieldType::Real:
        return stored == JetType::Single || stored == JetType::Integer || stored == JetType::LongInteger;
    case FieldType::Integer:
    case FieldType::Flag:
        break;
    }
    return stored == JetType::Integer || stored == JetType::LongInteger || stored == JetType::Boolean;
}

// Column positions of `fields` in `table`; throws when one is missing or of a type the
// field cannot hold.
std::vector<int> columnsOf(const JetTable &table, const std::vector<schema::Field> &fields)
{
    std::vector<int> columns;
    for (const schema::Field &field : fields) {
        const QString name = QString::fromLatin1(field.name);
        const int column = table.columnIndex(name);
        if (column < 0)
            throw JetFileError(QStringLiteral("数据表“%1”缺少字段“%2”。").arg(table.name, name));
        if (!typeFits(field.type, table.columns[column].type))
            throw JetFileError(QStringLiteral("数据表“%1”的字段“%2”类型不对。").arg(table.name, name));
        columns.push_back(column);
    }
    return columns;
}

// Collects the writes of one import and counts what had to be changed.
class Taker {
public:
    explicit Taker(LegacyImportReport &report)
        : m_report(report)
    {
    }

    int range(const QString &what, const JetValue &value, int min, int max)
    {
        const int stored = value.null ? min : value.integer;
        const int kept = qBound(min, stored, max);
        if (value.null || kept != stored)
            clamped(what, value.null ? QStringLiteral("空值") : QString::number(stored), QString::number(kept));
        return kept;
    }

    QString text(const QString &what, const JetValue &value, int max)
    {
        if (value.null) {
            clamped(what, QStringLiteral("空值"), QStringLiteral("空"));
            return {};
        }
        if (value.text.size() <= max)
            return value.text;
        clamped(what, QStringLiteral("%1 个字").arg(value.text.size()), QStringLiteral("前 %1 个字").arg(max));
        return value.text.left(max);
    }

    void clamped(const QString &what, const QString &from, const QString &to)
    {
        ++m_report.clampedValues;
        m_report.corrections << QStringLiteral("%1：%2 → %3").arg(what, from, to);
    }
    void keptOwn(const QString &what, const QString &from)
    {
        ++m_report.skippedValues;
        m_report.corrections << QStringLiteral("%1：%2 超出范围，保留本程序原值").arg(what, from);
    }
    void skippedRow(const QString &what, const QString &why)
    {
        ++m_report.skippedRows;
        m_report.corrections << QStringLiteral("%1：%2，已跳过").arg(what, why);
    }

private:
    LegacyImportReport &m_report;
};

struct Update {
    QString table;
    std::vector<std::pair<QString, QVariant>> fields;
    qint64 rowId = 0;
};

// A chapter the selectors can show: category list index, book position, chapter index.
bool isChapter(const VerseCountTable &counts, int category, int bookPos, int chapter)
{
    if (category < 0 || category >= categories::count || bookPos < 0 || bookPos >= categories::bookCount[category])
        return false;
    return counts(categories::firstBook[category] - 1 + bookPos, chapter) > 0;
}

struct OurVerse {
    QString text;
    int chapter = 0;
    int verse = 0;
};

std::vector<OurVerse> ourVerses(SqliteDatabase &db, const QString &table)
{
    std::vector<OurVerse> rows;
    rows.reserve(schema::verseRowCount);
    auto query = db.prepare(
        QStringLiteral("SELECT strjw, chaptersn, versesn FROM %1 ORDER BY rowid").arg(SqliteDatabase::quoted(table)));
    while (query.step())
        rows.push_back({ query.columnText(0), query.columnInt(1), query.columnInt(2) });
    return rows;
}

const std::vector<schema::Field> &timingFields()
{
    static const std::vector<schema::Field> fields = {
        { "strjw", FieldType::Text },
        { "chaptersn", FieldType::Integer },
        { "versesn", FieldType::Integer },
        { "soundname", FieldType::Text },
        { "soundstart", FieldType::Real },
        { "soundend", FieldType::Real },
        { "preend", FieldType::Real },
    };
    return fields;
}

QString backupName(const QString &databaseFile)
{
    // bibleNosound-导入前-20260315-091500.dat; an earlier copy is never overwritten.
    const QFileInfo info(databaseFile);
    const QString stem
        = QStringLiteral("%1-导入前-%2")
              .arg(info.completeBaseName(), QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss")));
    QString name = info.dir().filePath(stem + QLatin1Char('.') + info.suffix());
    for (int n = 2; QFileInfo::exists(name); ++n)
        name = info.dir().filePath(QStringLiteral("%1-%2.%3").arg(stem).arg(n).arg(info.suffix()));
    return name;
}

} // namespace

LegacyImport::LegacyImport(QString databaseFile)
    : m_databaseFile(std::move(databaseFile))
{
}

LegacyImport::OldData LegacyImport::read(const QString &oldFile)
{
    JetFile file(oldFile);
    OldData old;
    old.save = file.read(QStringLiteral("save"));
    old.history = file.read(QStringLiteral("savejw"));
    old.reading = file.read(QStringLiteral("bibleread"));
    // The verse tables only carry timings; without them the rest is still taken.
    old.verses.name = QStringLiteral("bible");
    old.versesTraditional.name = QStringLiteral("biblef");
    if (file.hasTable(old.verses.name))
        old.verses = file.read(old.verses.name);
    if (file.hasTable(old.versesTraditional.name))
        old.versesTraditional = file.read(old.versesTraditional.name);
    return old;
}

LegacyImportReport LegacyImport::run(const QString &oldFile)
{
    try {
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
    Taker take(report);
    std::vector<Update> updates;
    try {
        BibleStore store(m_databaseFile);
        SqliteDatabase &db = store.database();

        // save: every field but the program's own version.
        const schema::Table &saveTable = schema::table("save");
        const std::vector<int> saveColumns = columnsOf(old.save, saveTable.fields);
        if (old.save.rows.empty())
            throw JetFileError(QStringLiteral("数据表“save”中没有设置记录。"));
        const std::vector<qint64> saveIds = db.firstRowIds(QStringLiteral("save"), 1);
        const std::vector<JetValue> &settings = old.save.rows.front();
        Update save { QStringLiteral("save"), {}, saveIds.empty() ? 0 : saveIds.front() };
        std::map<QString, int> margins;
        for (size_t i = 0; i < saveTable.fields.size(); ++i) {
            const QString name = QString::fromLatin1(saveTable.fields[i].name);
            const SaveRule rule = saveRules().at(name);
            const JetValue &value = settings[saveColumns[i]];
            const QString what = QStringLiteral("设置 %1").arg(name);
            switch (rule.kind) {
            case SaveRule::Own:
                continue;
            case SaveRule::Flag:
                save.fields.emplace_back(name, value.integer != 0 ? -1 : 0);
                break;
            case SaveRule::Range:
                save.fields.emplace_back(name, take.range(what, value, rule.min, rule.max));
                break;
            case SaveRule::Colour:
                if (value.null || value.integer < 0 || value.integer > colourMax)
                    take.keptOwn(what, value.null ? QStringLiteral("空值") : QString::number(value.integer));
                else
                    save.fields.emplace_back(name, value.integer);
                break;
            case SaveRule::Text:
                save.fields.emplace_back(name, take.text(what, value, rule.max));
                break;
            }
            if (name == QLatin1String("up") || name == QLatin1String("down") || name == QLatin1String("left")
                || name == QLatin1String("right"))
                margins[name] = save.fields.back().second.toInt();
        }
        const settingranges::Margins stored { margins["up"], margins["down"], margins["left"], margins["right"] };
        const settingranges::Margins good = settingranges::clamped(stored);
        for (auto &[name, value] : save.fields) {
            if (name == QLatin1String("down") && good.down != stored.down)
                take.clamped(QStringLiteral("设置 down（上下缩进之和）"), value.toString(), QString::number(good.down));
            if (name == QLatin1String("right") && good.right != stored.right)
                take.clamped(
                    QStringLiteral("设置 right（左右缩进之和）"), value.toString(), QString::number(good.right));
            if (name == QLatin1String("down"))
                value = good.down;
            if (name == QLatin1String("right"))
                value = good.right;
        }
        updates.push_back(save);
        report.taken << QStringLiteral("设置记录：%1 项设置（版本号和版本名称保留本程序的）").arg(save.fields.size());

        VerseCountTable counts;
        FillVerseCounts(counts);

        // savejw: the history rows that name a passage of the Bible, in their order.
        const std::vector<int> historyColumns = columnsOf(old.history, schema::table("savejw").fields);
        const int storedCount = old.history.rows.empty() ? 0 : old.history.rows.front()[historyColumns[0]].integer;
        int count = 0;
        std::vector<std::vector<QVariant>> history;
        for (size_t r = 0; r < old.history.rows.size() && history.size() < size_t(schema::historyRowCount); ++r) {
            const std::vector<JetValue> &row = old.history.rows[r];
            std::vector<QVariant> values { take.text(
                QStringLiteral("历史记录第 %1 行").arg(r + 1), row[historyColumns[1]], shortTextMax) };
            for (int f = 0; f < 6; ++f)
                values.push_back(row[historyColumns[2 + f]].integer);
            const int group = values[1].toInt(), category = values[2].toInt(), bookPos = values[3].toInt();
            const int chapter = values[4].toInt(), first = values[5].toInt(), last = values[6].toInt();
            const bool valid = group >= 0 && group < 4 && isChapter(counts, category, bookPos, chapter) && first >= 0
                && last >= 0 && first + last < counts(categories::firstBook[category] - 1 + bookPos, chapter);
            if (!valid) {
                take.skippedRow(QStringLiteral("历史记录第 %1 行（%2）").arg(r + 1).arg(values[0].toString()),
                    QStringLiteral("指向圣经中没有的章节"));
                continue;
            }
            if (int(r) < storedCount)
                ++count;
            history.push_back(values);
        }
        if (storedCount < 0 || storedCount > schema::historyRowCount)
            take.clamped(QStringLiteral("历史记录条数"), QString::number(storedCount), QString::number(count));
        const std::vector<qint64> historyIds = db.firstRowIds(QStringLiteral("savejw"), schema::historyRowCount);
        for (size_t r = 0; r < historyIds.size(); ++r) {
            std::vector<QVariant> values = r < history.size() ? history[r] : std::vector<QVariant> { QString() };
            values.resize(7, 0);
            Update row { QStringLiteral("savejw"), {}, historyIds[r] };
            row.fields.emplace_back(QStringLiteral("savejw"), values[0]);
            if (r == 0)
                row.fields.emplace_back(QStringLiteral("savecount"), count);
            for (int f = 0; f < 6; ++f)
                row.fields.emplace_back(QStringLiteral("savej%1").arg(f), values[1 + f]);
            updates.push_back(row);
        }
        report.taken << QStringLiteral("历史记录：%1 条").arg(count);

        // bibleread: the enabled reading places, up to the first disabled row, as
        // start-up reads them.
        const std::vector<int> readingColumns = columnsOf(old.reading, schema::table("bibleread").fields);
        std::vector<std::vector<QVariant>> reading;
        for (size_t r = 0; r < old.reading.rows.size() && reading.size() < size_t(schema::readingRowCount); ++r) {
            const std::vector<JetValue> &row = old.reading.rows[r];
            if (row[readingColumns[6]].integer == 0)
                break;
            const int book = row[readingColumns[0]].integer;
            const int category = row[readingColumns[1]].integer;
            const int chapter = row[readingColumns[2]].integer;
            const QString what = QStringLiteral("朗读记录第 %1 行").arg(r + 1);
            if (!isChapter(counts, category, book, chapter)) {
                take.skippedRow(what, QStringLiteral("指向圣经中没有的章节"));
                continue;
            }
            reading.push_back({ book, category, chapter, take.text(what, row[readingColumns[3]], shortTextMax),
                take.text(what, row[readingColumns[4]], shortTextMax),
                take.text(what, row[readingColumns[5]], shortTextMax), -1 });
        }
        const std::vector<qint64> readingIds = db.firstRowIds(QStringLiteral("bibleread"), schema::readingRowCount);
        const schema::Table &readingTable = schema::table("bibleread");
        for (size_t r = 0; r < readingIds.size(); ++r) {
            std::vector<QVariant> values = r < reading.size()
                ? reading[r]
                : std::vector<QVariant> { 0, 0, 0, QString(), QString(), QString(), 0 };
            Update row { QStringLiteral("bibleread"), {}, readingIds[r] };
            for (size_t f = 0; f < readingTable.fields.size(); ++f)
                row.fields.emplace_back(QString::fromLatin1(readingTable.fields[f].name), values[f]);
            updates.push_back(row);
        }
        report.taken << QStringLiteral("继续朗读记录：%1 条").arg(reading.size());

        // Verse timings, row by row, only over exactly our verse layout.
        QString layoutProblem;
        std::vector<std::vector<int>> timingColumns;
        for (const JetTable *table : { &old.verses, &old.versesTraditional }) {
            if (!layoutProblem.isEmpty())
                break;
            if (table->columns.empty()) {
                layoutProblem = QStringLiteral("旧文件中没有数据表“%1”").arg(table->name);
                continue;
            }
            try {
                timingColumns.push_back(columnsOf(*table, timingFields()));
            } catch (const JetFileError &error) {
                layoutProblem = error.problem();
                continue;
            }
            if (table->rows.size() != size_t(schema::verseRowCount))
                layoutProblem = QStringLiteral("旧文件的“%1”有 %2 行，本程序的有 %3 行")
                                    .arg(table->name)
                                    .arg(table->rows.size())
                                    .arg(schema::verseRowCount);
        }
        int differing = 0;
        int timedRows = 0;
        for (size_t t = 0; layoutProblem.isEmpty() && t < 2; ++t) {
            const JetTable &table = t == 0 ? old.verses : old.versesTraditional;
            const std::vector<int> &c = timingColumns[t];
            const std::vector<OurVerse> ours = ourVerses(db, table.name);
            const std::vector<qint64> ids = db.firstRowIds(table.name, schema::verseRowCount);
            std::vector<Update> rows;
            for (size_t r = 0; r < ours.size() && layoutProblem.isEmpty(); ++r) {
                const std::vector<JetValue> &row = table.rows[r];
                if (row[c[1]].integer != ours[r].chapter || row[c[2]].integer != ours[r].verse) {
                    layoutProblem = QStringLiteral("旧文件“%1”第 %2 行是 %3:%4，本程序的是 %5:%6")
                                        .arg(table.name)
                                        .arg(r + 1)
                                        .arg(row[c[1]].integer)
                                        .arg(row[c[2]].integer)
                                        .arg(ours[r].chapter)
                                        .arg(ours[r].verse);
                    break;
                }
                if (row[c[0]].text != ours[r].text)
                    ++differing;
                const QString name = row[c[3]].text;
                const double times[] = { row[c[4]].single, row[c[5]].single, row[c[6]].single };
                bool good = name.size() <= shortTextMax && !name.contains(QLatin1Char('/'))
                    && !name.contains(QLatin1Char('\\')) && !name.contains(QStringLiteral(".."));
                for (double time : times)
                    good = good && std::isfinite(time) && time >= 0 && time <= timeMax;
                if (!good) {
                    take.skippedRow(QStringLiteral("“%1”第 %2 行的时间").arg(table.name).arg(r + 1),
                        QStringLiteral("录音文件名或时间无效"));
                    continue;
                }
                if (t == 0 && !name.isEmpty())
                    ++timedRows;
                rows.push_back({ table.name,
                    { { QStringLiteral("soundname"), name }, { QStringLiteral("soundstart"), times[0] },
                        { QStringLiteral("soundend"), times[1] }, { QStringLiteral("preend"), times[2] } },
                    ids[r] });
            }
            updates.insert(updates.end(), rows.begin(), rows.end());
        }
        if (layoutProblem.isEmpty()) {
            report.differingVerses = differing;
            report.taken << QStringLiteral("经文时间：简体和繁体经文表各 %1 行（其中 %2 节有录音时间）")
                                .arg(schema::verseRowCount)
                                .arg(timedRows);
            report.notes << (differing == 0
                    ? QStringLiteral("旧文件的经文与本程序的相同（经文和书卷目录不导入，以本程序的为准）。")
                    : QStringLiteral("旧文件中有 %1 节经文与本程序的不同；经文和书卷目录不导入，以本程序的为准。")
                          .arg(differing));
            if (timedRows > 0)
                report.notes << QStringLiteral(
                    "经文时间对应旧版的录音文件，请把旧版“bible”文件夹中的录音一并复制过来。");
        } else {
            // Timings of other rows would land on the wrong verses: ours stay.
            std::erase_if(updates, [](const Update &update) {
                return update.table == QLatin1String("bible") || update.table == QLatin1String("biblef");
            });
            report.notes << QStringLiteral("经文时间没有导入：%1。").arg(layoutProblem);
        }

        // Everything is known; now the copy, then one transaction.
        const QString backup = backupName(m_databaseFile);
        const QString part = backup + QStringLiteral(".part");
        QFile::remove(part);
        if (!QFile::copy(m_databaseFile, part) || !QFile::rename(part, backup)) {
            QFile::remove(part);
            throw JetFileError(QStringLiteral("无法在数据库旁边写入备份文件 %1。").arg(backup));
        }
        report.backupFile = backup;
        SqliteTransaction transaction(db);
        std::map<QString, SqliteStatement> statements;
        for (const Update &update : updates) {
            QStringList assignments;
            for (size_t f = 0; f < update.fields.size(); ++f)
                assignments
                    << QStringLiteral("%1 = ?%2").arg(SqliteDatabase::quoted(update.fields[f].first)).arg(f + 1);
            const QString sql = QStringLiteral("UPDATE %1 SET %2 WHERE rowid = ?%3")
                                    .arg(SqliteDatabase::quoted(update.table), assignments.join(QStringLiteral(", ")))
                                    .arg(update.fields.size() + 1);
            auto found = statements.find(sql);
            if (found == statements.end())
                found = statements.emplace(sql, db.prepare(sql)).first;
            SqliteStatement &statement = found->second;
            statement.reset();
            for (size_t f = 0; f < update.fields.size(); ++f)
                statement.bind(int(f) + 1, update.fields[f].second);
            statement.bind(int(update.fields.size()) + 1, QVariant(update.rowId));
            statement.step();
        }
        transaction.commit();
        report.ok = true;
    } catch (const JetFileError &error) {
        report.failure = error.problem();
    } catch (const StoreError &error) {
        report.failure = error.message();
    } catch (const DatabaseError &error) {
        report.failure = QStringLiteral("无法写入本程序的数据库：%1").arg(QString::fromUtf8(error.what()));
    }
    if (!report.ok && !report.backupFile.isEmpty()) {
        // The database is as it was: its copy would only be a second one.
        QFile::remove(report.backupFile);
        report.backupFile.clear();
    }
    return report;
}
