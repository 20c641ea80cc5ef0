/*
 * Turns the tables read from an old Jet file into row updates for this program's database; it
 * writes nothing there itself. settings(), history() and reading() find their columns by name
 * through columnsOf(), check the stored values with range(), text() or isChapter(), and return
 * updates for the row ids their caller gives. timings() looks up its own row ids and first
 * compares the verse layout of both tables with ours. These four methods add to one shared report,
 * so its lines follow the order of the calls. A missing column throws, except in timings(), which
 * turns it into a note.
 */
#include "data/LegacyTaker.h"

#include "data/Categories.h"
#include "data/Schema.h"
#include "data/SettingRanges.h"
#include "platform/SqliteDatabase.h"

#include <cmath>
#include <map>

namespace {

constexpr int bannerTextMax = 30; // characters the banner holds
constexpr int shortTextMax = 50; // the old Text(50) fields
constexpr int pathTextMax = 255;
// 16777215. A colour outside 0 to this value is not clamped; settings() leaves ours in place.
constexpr int colourMax = 0xFFFFFF;
// 86400, itself still accepted.
constexpr double timeMax = 24 * 3600; // seconds into a chapter's recording
// The first number of a history row, savej0, must lie in 0 to 3.
constexpr int groupCount = 4;

using schema::FieldType;

// How one field of `save` is taken.
struct SaveRule {
    // Own leaves our value alone, Flag becomes -1 or 0, Range is clamped to min and max, Colour is
    // taken whole or not at all, and Text is cut to max characters.
    enum Kind { Own, Flag, Range, Colour, Text } kind;
    int min = 0;
    int max = 0;
};

// Every field of the schema's `save` table needs an entry here, even one that is left alone,
// because settings() looks each up with at(), which throws for an unknown name. A Text entry uses
// only its second number, the greatest length; Own, Flag and Colour entries use neither.
const std::map<QString, SaveRule> &saveRules()
{
    using settingranges::horizontalMarginMax;
    using settingranges::verticalMarginMax;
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
        { QStringLiteral("up"), { SaveRule::Range, 0, verticalMarginMax } },
        { QStringLiteral("down"), { SaveRule::Range, 0, verticalMarginMax } },
        { QStringLiteral("left"), { SaveRule::Range, 0, horizontalMarginMax } },
        { QStringLiteral("right"), { SaveRule::Range, 0, horizontalMarginMax } },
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

// Tells whether the callers can read the stored value from the JetValue member they use for that
// kind of field: text, single or integer. A Real field stored as anything but Single is refused,
// even if it holds whole numbers.
bool typeFits(FieldType field, JetType stored)
{
    switch (field) {
    case FieldType::Text:
        return stored == JetType::Text || stored == JetType::Memo;
    case FieldType::Real:
        return stored == JetType::Single;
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
    // The result follows the order of `fields`, not that of the old table, so callers can index it
    // by schema position: for `savejw`, columns[0] is savecount and columns[2] is savej0 wherever
    // the old file keeps them.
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

struct OurVerse {
    QString text;
    int chapter = 0;
    int verse = 0;
};

// Reads our verses in rowid order, so that index r can be set against row r of the old table.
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

// Picks the Range fields that settings() must check a second time, in pairs.
bool isMargin(const QString &name)
{
    return name == QLatin1String("up") || name == QLatin1String("down") || name == QLatin1String("left")
        || name == QLatin1String("right");
}

// A recording's name joined to the audio folder: a plain file name, nothing that leaves it.
bool isPlainFileName(const QString &name)
{
    // An empty name passes: it belongs to a verse without a recording. A name over 50 characters
    // is refused, not cut, since a cut name would no longer match its file. Two dots in a row are
    // refused anywhere, so "01..mp3" fails as well.
    return name.size() <= shortTextMax && !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\'))
        && !name.contains(QStringLiteral(".."));
}

} // namespace

// The report is held by reference and must outlive this object.
LegacyTaker::LegacyTaker(LegacyImportReport &report)
    : m_report(report)
{
    // isChapter() and the verse check in history() read these counts, so they are filled before
    // any row is looked at.
    FillVerseCounts(m_counts);
}

// Brings a number into min to max and reports it if that changed anything: with limits 0 and 10, a
// stored 12 becomes 10. A null becomes min and is always reported, since the old file held no
// number at all.
int LegacyTaker::range(const QString &what, const JetValue &value, int min, int max)
{
    const int stored = value.null ? min : value.integer;
    const int kept = qBound(min, stored, max);
    if (value.null || kept != stored)
        clamped(what, value.null ? QStringLiteral("空值") : QString::number(stored), QString::number(kept));
    return kept;
}

// Null becomes an empty text and is reported. A text longer than max keeps its beginning: 35
// characters with a max of 30 keep the first 30, and the report gives the lengths, not the text.
QString LegacyTaker::text(const QString &what, const JetValue &value, int max)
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

void LegacyTaker::clamped(const QString &what, const QString &from, const QString &to)
{
    ++m_report.clampedValues;
    m_report.corrections << QStringLiteral("%1：%2 → %3").arg(what, from, to);
}

// Used when the field gets no update at all, so the value already in our database remains.
void LegacyTaker::keptOwn(const QString &what, const QString &from)
{
    ++m_report.skippedValues;
    m_report.corrections << QStringLiteral("%1：%2 超出范围，保留本程序原值").arg(what, from);
}

void LegacyTaker::skippedRow(const QString &what, const QString &why)
{
    ++m_report.skippedRows;
    // The arg() call with two strings fills both places in one pass, so a "%2" inside a caption
    // from the old file stays as it is.
    m_report.corrections << QStringLiteral("%1：%2，已跳过").arg(what, why);
}

// bookPos counts from 0 within its category, not through the whole Bible.
bool LegacyTaker::isChapter(int category, int bookPos, int chapter) const
{
    // Both indexes are checked before the category tables are read with them; category must come
    // first because bookCount is indexed by it.
    if (category < 0 || category >= categories::count || bookPos < 0 || bookPos >= categories::bookCount[category])
        return false;
    // firstBook counts from 1 and m_counts from 0, hence the -1: a category starting at book 40
    // with bookPos 2 gives index 41. A chapter with no verses counts as missing.
    return m_counts(categories::firstBook[category] - 1 + bookPos, chapter) > 0;
}

// Walks the schema's fields, not the old table's, so extra columns in the old file are ignored.
// Only the first row is read. VER and vername must still be present with a fitting type, although
// their values are not taken.
LegacyUpdate LegacyTaker::settings(const JetTable &save, qint64 rowId)
{
    const schema::Table &table = schema::table("save");
    const std::vector<int> columns = columnsOf(save, table.fields);
    if (save.rows.empty())
        throw JetFileError(QStringLiteral("数据表“save”中没有设置记录。"));
    const std::vector<JetValue> &row = save.rows.front();
    LegacyUpdate update { QStringLiteral("save"), {}, rowId };
    std::map<QString, int> margins;
    for (size_t i = 0; i < table.fields.size(); ++i) {
        const QString name = QString::fromLatin1(table.fields[i].name);
        const SaveRule rule = saveRules().at(name);
        const JetValue &value = row[columns[i]];
        const QString what = QStringLiteral("设置 %1").arg(name);
        switch (rule.kind) {
        case SaveRule::Own:
            break;
        case SaveRule::Flag:
            // Any stored value but 0 counts as true and is written as -1, the form the schema
            // gives for True.
            update.fields.emplace_back(name, value.integer != 0 ? -1 : 0);
            break;
        case SaveRule::Range:
            update.fields.emplace_back(name, range(what, value, rule.min, rule.max));
            // Remembers the value after clamping, so the pair check below starts from margins that
            // are each within their own limit.
            if (isMargin(name))
                margins[name] = update.fields.back().second.toInt();
            break;
        case SaveRule::Colour:
            if (value.null || value.integer < 0 || value.integer > colourMax)
                keptOwn(what, value.null ? QStringLiteral("空值") : QString::number(value.integer));
            else
                update.fields.emplace_back(name, value.integer);
            break;
        case SaveRule::Text:
            update.fields.emplace_back(name, text(what, value, rule.max));
            break;
        }
    }
    // The pairs' limits, as the settings dialog keeps them.
    const settingranges::Margins stored { margins["up"], margins["down"], margins["left"], margins["right"] };
    // Each margin is already in its own range, so this call can only change down or right, and
    // only where a pair's sum is too large.
    const settingranges::Margins good = settingranges::clamped(stored);
    for (auto &[name, value] : update.fields) {
        const bool down = name == QLatin1String("down"), right = name == QLatin1String("right");
        const int kept = down ? good.down : good.right;
        // Changes the update in place. A margin can therefore be reported twice, once for its own
        // range and once for the pair.
        if ((down || right) && kept != value.toInt()) {
            clamped(QStringLiteral("设置 %1（两边缩进之和过大）").arg(name), value.toString(), QString::number(kept));
            value = kept;
        }
    }
    // The number excludes VER, vername and colours that kept our value, as none of them has an
    // entry in the update.
    m_report.taken << QStringLiteral("设置记录：%1 项设置（版本号和版本名称保留本程序的）").arg(update.fields.size());
    return update;
}

// Gathers the valid rows first, then writes one update for each row id. Rows beyond the kept ones
// are blanked, so no earlier history of ours remains among them.
std::vector<LegacyUpdate> LegacyTaker::history(const JetTable &savejw, const std::vector<qint64> &rowIds)
{
    const std::vector<int> columns = columnsOf(savejw, schema::table("savejw").fields);
    // savecount is read from the first row only, and is written back to the first row only.
    const int storedCount = savejw.rows.empty() ? 0 : savejw.rows.front()[columns[0]].integer;
    int count = 0;
    std::vector<std::vector<QVariant>> kept; // caption, then savej0..savej5
    // The limit is on rows kept, not rows read, so a skipped row makes room for a later one.
    for (size_t r = 0; r < savejw.rows.size() && kept.size() < size_t(schema::historyRowCount); ++r) {
        const std::vector<JetValue> &row = savejw.rows[r];
        // The caption is taken before the passage is checked because the message for a skipped row
        // quotes it.
        std::vector<QVariant> values { text(
            QStringLiteral("历史记录第 %1 行").arg(r + 1), row[columns[1]], shortTextMax) };
        for (int f = 0; f < 6; ++f)
            values.push_back(row[columns[2 + f]].integer);
        // values holds the caption at 0, so savej0 to savej5 sit at 1 to 6.
        const int group = values[1].toInt(), category = values[2].toInt(), bookPos = values[3].toInt();
        const int chapter = values[4].toInt(), first = values[5].toInt(), last = values[6].toInt();
        // The last verse is counted from the first, as its list shows them.
        const bool valid = group >= 0 && group < groupCount && isChapter(category, bookPos, chapter) && first >= 0
            && last >= 0 && first + last < m_counts(categories::firstBook[category] - 1 + bookPos, chapter);
        // The test above bounds first + last, counted from 0: first 2 and last 3 reach index 5, so
        // the chapter needs at least six verses. isChapter() stands before the firstBook lookup in
        // that test so that category is a valid index there.
        if (!valid) {
            skippedRow(QStringLiteral("历史记录第 %1 行（%2）").arg(r + 1).arg(values[0].toString()),
                QStringLiteral("指向圣经中没有的章节"));
            continue;
        }
        // Counts only the kept rows that the old savecount covered. With a savecount of 5 and the
        // third row skipped, count is 4. Valid rows past the old savecount are still copied but
        // not counted; as order is kept, they follow the counted ones.
        if (int(r) < storedCount)
            ++count;
        kept.push_back(values);
    }
    if (storedCount < 0 || storedCount > schema::historyRowCount)
        clamped(QStringLiteral("历史记录条数"), QString::number(storedCount), QString::number(count));
    std::vector<LegacyUpdate> updates;
    for (size_t r = 0; r < rowIds.size(); ++r) {
        std::vector<QVariant> values = r < kept.size() ? kept[r] : std::vector<QVariant> { QString() };
        // Pads a blank row with zeros to seven values; a kept row already has seven.
        values.resize(7, 0);
        LegacyUpdate row { QStringLiteral("savejw"), {}, rowIds[r] };
        row.fields.emplace_back(QStringLiteral("savejw"), values[0]);
        if (r == 0)
            row.fields.emplace_back(QStringLiteral("savecount"), count);
        for (int f = 0; f < 6; ++f)
            row.fields.emplace_back(QStringLiteral("savej%1").arg(f), values[1 + f]);
        updates.push_back(row);
    }
    m_report.taken << QStringLiteral("历史记录：%1 条").arg(count);
    return updates;
}

// Works like history(), but the enabled flag marks the end of the list in place of a stored count.
std::vector<LegacyUpdate> LegacyTaker::reading(const JetTable &bibleread, const std::vector<qint64> &rowIds)
{
    const schema::Table &table = schema::table("bibleread");
    const std::vector<int> columns = columnsOf(bibleread, table.fields);
    std::vector<std::vector<QVariant>> kept; // in the order of the table's fields
    for (size_t r = 0; r < bibleread.rows.size() && kept.size() < size_t(schema::readingRowCount); ++r) {
        const std::vector<JetValue> &row = bibleread.rows[r];
        // Tested before the chapter, so disabled rows are not reported as skipped.
        if (row[columns[6]].integer == 0)
            break;
        const int book = row[columns[0]].integer, category = row[columns[1]].integer;
        const int chapter = row[columns[2]].integer;
        const QString what = QStringLiteral("朗读记录第 %1 行").arg(r + 1);
        if (!isChapter(category, book, chapter)) {
            skippedRow(what, QStringLiteral("指向圣经中没有的章节"));
            continue;
        }
        // The order must match the schema's `bibleread` fields, as the loop below pairs them by
        // index. Skipped rows leave no gap, so the enabled rows stay together at the front.
        kept.push_back({ book, category, chapter, text(what, row[columns[3]], shortTextMax),
            text(what, row[columns[4]], shortTextMax), text(what, row[columns[5]], shortTextMax), -1 });
    }
    std::vector<LegacyUpdate> updates;
    for (size_t r = 0; r < rowIds.size(); ++r) {
        const std::vector<QVariant> values
            = r < kept.size() ? kept[r] : std::vector<QVariant> { 0, 0, 0, QString(), QString(), QString(), 0 };
        LegacyUpdate row { QStringLiteral("bibleread"), {}, rowIds[r] };
        for (size_t f = 0; f < table.fields.size(); ++f)
            row.fields.emplace_back(QString::fromLatin1(table.fields[f].name), values[f]);
        updates.push_back(row);
    }
    m_report.taken << QStringLiteral("继续朗读记录：%1 条").arg(kept.size());
    return updates;
}

// Returns the first difference in row count or in chapter and verse numbers, or an empty string if
// the rows match. Verse text is not compared here, since different wording does not stop the
// timings from being taken.
QString LegacyTaker::layoutProblem(const JetTable &table, const std::vector<int> &columns, SqliteDatabase &db) const
{
    if (table.rows.size() != size_t(schema::verseRowCount))
        return QStringLiteral("旧文件的“%1”有 %2 行，本程序的有 %3 行")
            .arg(table.name)
            .arg(table.rows.size())
            .arg(schema::verseRowCount);
    const std::vector<OurVerse> ours = ourVerses(db, table.name);
    for (size_t r = 0; r < ours.size() && r < table.rows.size(); ++r) {
        const int chapter = table.rows[r][columns[1]].integer, verse = table.rows[r][columns[2]].integer;
        if (chapter != ours[r].chapter || verse != ours[r].verse)
            return QStringLiteral("旧文件“%1”第 %2 行是第 %3 章第 %4 节，本程序的是第 %5 章第 %6 节")
                .arg(table.name)
                .arg(r + 1)
                .arg(chapter)
                .arg(verse)
                .arg(ours[r].chapter)
                .arg(ours[r].verse);
    }
    return {};
}

// Takes both tables or neither: the first problem in either one leaves the updates empty and
// differingVerses at -1.
std::vector<LegacyUpdate> LegacyTaker::timings(
    const JetTable &verses, const JetTable &versesTraditional, SqliteDatabase &db)
{
    const schema::Table &fields = schema::table("bible");
    const JetTable *tables[] = { &verses, &versesTraditional };
    std::vector<std::vector<int>> columns;
    QString problem;
    for (const JetTable *table : tables) {
        if (!problem.isEmpty())
            break;
        // A table without columns stands for one the old file does not have; the import can go on
        // without it.
        if (table->columns.empty()) {
            problem = QStringLiteral("旧文件中没有数据表“%1”").arg(table->name);
            break;
        }
        try {
            columns.push_back(columnsOf(*table, fields.fields));
        } catch (const JetFileError &error) {
            // Caught here so that unusable verse tables cost only the timings and do not refuse
            // the whole file.
            problem = error.problem();
            break;
        }
        problem = layoutProblem(*table, columns.back(), db);
    }
    if (!problem.isEmpty()) {
        // Timings of other rows would land on the wrong verses: ours stay.
        m_report.notes << QStringLiteral("经文时间没有导入：%1。").arg(problem);
        return {};
    }

    std::vector<LegacyUpdate> updates;
    int differing = 0;
    int timed = 0;
    for (size_t t = 0; t < 2; ++t) {
        const JetTable &table = *tables[t];
        const std::vector<int> &c = columns[t]; // strjw, chaptersn, versesn, soundname, start, end, preend
        const std::vector<OurVerse> ours = ourVerses(db, table.name);
        const std::vector<qint64> ids = db.firstRowIds(table.name, schema::verseRowCount);
        for (size_t r = 0; r < ids.size(); ++r) {
            // layoutProblem() has found verseRowCount rows in the old table, so r stays within it.
            const std::vector<JetValue> &row = table.rows[r];
            // Compared before the timing check, so a row whose timing is skipped still counts
            // here.
            if (row[c[0]].text != ours[r].text)
                ++differing;
            const QString name = row[c[3]].text;
            const double times[] = { row[c[4]].single, row[c[5]].single, row[c[6]].single };
            bool good = isPlainFileName(name);
            for (double time : times)
                good = good && std::isfinite(time) && time >= 0 && time <= timeMax;
            // One bad value drops all four fields of the row, so a name is not joined to times
            // from another source; our own timing for that verse stays.
            if (!good) {
                skippedRow(QStringLiteral("“%1”第 %2 行的时间").arg(table.name).arg(r + 1),
                    QStringLiteral("录音文件名或时间无效"));
                continue;
            }
            // Only the first table is counted, so a verse timed in both tables counts once.
            if (t == 0 && !name.isEmpty())
                ++timed;
            updates.push_back({ table.name,
                { { QStringLiteral("soundname"), name }, { QStringLiteral("soundstart"), times[0] },
                    { QStringLiteral("soundend"), times[1] }, { QStringLiteral("preend"), times[2] } },
                ids[r] });
        }
    }
    m_report.differingVerses = differing;
    m_report.taken << QStringLiteral("经文时间：简体和繁体经文表各 %1 行（其中 %2 节有录音时间）")
                          .arg(schema::verseRowCount)
                          .arg(timed);
    m_report.notes << (differing == 0
            ? QStringLiteral("旧文件的经文与本程序的相同（经文和书卷目录不导入，以本程序的为准）。")
            : QStringLiteral("旧文件中有 %1 节经文与本程序的不同；经文和书卷目录不导入，以本程序的为准。")
                  .arg(differing));
    if (timed > 0)
        m_report.notes << QStringLiteral("经文时间对应旧版的录音文件，请把旧版“bible”文件夹中的录音一并复制过来。");
    return updates;
}
