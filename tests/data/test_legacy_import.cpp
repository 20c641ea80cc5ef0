#include "data/LegacyImport.h"
#include "platform/JetFile.h"
#include "platform/JetReaderProcess.h"
#include "platform/SqliteDatabase.h"
#include "support/TempProgramFolder.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtEndian>

#include <map>

// The old installation's files are shared test data beside the repository; they are
// copied before use and the copies damaged in the tests, never the originals.
namespace {

QString fixture(const char *name)
{
    return QDir(QStringLiteral(SORVEL_LEGACY_FIXTURES)).filePath(QLatin1String(name));
}

bool haveFixtures()
{
    return QFile::exists(fixture("legacy-small.dat")) && QFile::exists(fixture("legacy-bibleNosound.dat"))
        && QFile::exists(fixture("legacy-expected.tsv"));
}

#define REQUIRE_FIXTURES()                                                                                             \
    if (!haveFixtures())                                                                                               \
    GTEST_SKIP() << "the old-format fixtures are not in " SORVEL_LEGACY_FIXTURES

QByteArray fileHash(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
}

QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeAll(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

// A writable copy of a fixture in `dir`.
QString copyOf(const QTemporaryDir &dir, const char *name)
{
    const QString copy = dir.filePath(QLatin1String(name));
    QFile::remove(copy);
    EXPECT_TRUE(QFile::copy(fixture(name), copy));
    QFile::setPermissions(copy, QFile::ReadOwner | QFile::WriteOwner);
    return copy;
}

QStringList backups(const TempProgramFolder &folder)
{
    return QDir(folder.path()).entryList({ QStringLiteral("*导入前*") }, QDir::Files);
}

// Where the fixture stores things, found by the bytes around them.
constexpr int pageSize = 4096;

qsizetype find(const QByteArray &bytes, std::initializer_list<qint16> words)
{
    QByteArray pattern;
    for (qint16 word : words) {
        char le[2];
        qToLittleEndian(word, le);
        pattern.append(le, 2);
    }
    const qsizetype at = bytes.indexOf(pattern);
    EXPECT_GE(at, 0);
    EXPECT_EQ(bytes.indexOf(pattern, at + 1), -1) << "pattern not unique";
    return at;
}

void putWord(QByteArray &bytes, qsizetype at, qint32 value, int size)
{
    for (int i = 0; i < size; ++i)
        bytes[at + i] = char((value >> (8 * i)) & 0xff);
}

// The `save` row's fixed part: ... jcolor (12632256), up 5, down 5, left 3, right 3.
qsizetype jcolorOffset(const QByteArray &bytes)
{
    return find(bytes, { qint16(0xc0c0), 0x00c0, 5, 5, 3, 3 });
}

int savePage(const QByteArray &bytes)
{
    return int(jcolorOffset(bytes) / pageSize);
}

struct Expected {
    QString table;
    int row = 0;
    QString field;
    QString type;
    QString value;
    QString singleAsDouble;
};

std::vector<Expected> expectedValues()
{
    std::vector<Expected> out;
    const QStringList lines = QString::fromUtf8(readAll(fixture("legacy-expected.tsv"))).split(QLatin1Char('\n'));
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QStringList cols = lines[i].split(QLatin1Char('\t'));
        if (cols.size() >= 5)
            out.push_back({ cols[0], cols[1].toInt(), cols[2], cols[3], cols[4], cols.value(5) });
    }
    return out;
}

void expectJetValue(const Expected &e, const JetValue &v)
{
    EXPECT_FALSE(v.null);
    if (e.type == QLatin1String("memo") || e.type.startsWith(QLatin1String("text")))
        EXPECT_EQ(v.text, e.value);
    else if (e.type == QLatin1String("boolean"))
        EXPECT_EQ(v.integer, e.value == QLatin1String("true") ? 1 : 0);
    else if (e.type == QLatin1String("single"))
        EXPECT_EQ(double(v.single), e.singleAsDouble.toDouble());
    else
        EXPECT_EQ(v.integer, e.value.toInt());
}

// The value the import must leave in our database for `e`.
void expectStored(const Expected &e, SqliteDatabase &db)
{
    auto query = db.prepare(QStringLiteral("SELECT %1 FROM %2 ORDER BY rowid LIMIT 1 OFFSET ?1")
                                .arg(SqliteDatabase::quoted(e.field), SqliteDatabase::quoted(e.table)));
    query.bind(1, e.row);
    ASSERT_TRUE(query.step());
    if (e.type == QLatin1String("boolean"))
        EXPECT_EQ(query.columnInt(0), e.value == QLatin1String("true") ? -1 : 0);
    else if (e.type == QLatin1String("single"))
        EXPECT_EQ(query.columnDouble(0), e.singleAsDouble.toDouble());
    else if (e.type.startsWith(QLatin1String("text")) || e.type == QLatin1String("memo"))
        EXPECT_EQ(query.columnText(0), e.value);
    else
        EXPECT_EQ(query.columnInt(0), e.value.toInt());
}

// A fixture's copy imported into a fresh copy of our database.
struct Imported {
    QTemporaryDir dir;
    QString old;
    QByteArray oldHash;
    TempProgramFolder folder;
    LegacyImportReport report;

    explicit Imported(const char *name)
        : old(copyOf(dir, name))
        , oldHash(fileHash(old))
        , report(LegacyImport(folder.database()).run(old))
    {
    }
};

} // namespace

// Every value of the small fixture, as the reader gets it and as the import stores it.
// The small file's verse tables hold only 33 rows, so its timings are not ours to take;
// the full fixture's are checked below.
TEST(LegacyImport, SmallFixtureIsReadExactlyAndTaken)
{
    REQUIRE_FIXTURES();
    const Imported imported("legacy-small.dat");
    const LegacyImportReport &report = imported.report;
    ASSERT_TRUE(report.ok) << report.text().toStdString();
    EXPECT_TRUE(report.text().contains(QStringLiteral("经文时间没有导入"))) << report.text().toStdString();
    EXPECT_EQ(report.clampedValues + report.skippedValues + report.skippedRows, 0);
    EXPECT_TRUE(QFile::exists(report.backupFile));

    JetFile file(imported.old);
    std::map<QString, JetTable> tables;
    SqliteDatabase db(imported.folder.database(), SqliteDatabase::OpenMode::ReadOnly);
    const std::vector<Expected> expected = expectedValues();
    ASSERT_EQ(expected.size(), 1590u);
    for (const Expected &e : expected) {
        SCOPED_TRACE((e.table + QLatin1Char(' ') + QString::number(e.row) + QLatin1Char(' ') + e.field).toStdString());
        if (!tables.count(e.table))
            tables.emplace(e.table, file.read(e.table));
        const JetTable &table = tables.at(e.table);
        const int column = table.columnIndex(e.field);
        ASSERT_GE(column, 0);
        EXPECT_EQ(table.columns[column].name, e.field);
        ASSERT_LT(size_t(e.row), table.rows.size());
        expectJetValue(e, table.rows[e.row][column]);
        const bool taken = e.table == QLatin1String("save") || e.table == QLatin1String("savejw")
            || e.table == QLatin1String("bibleread");
        if (taken && e.field != QLatin1String("VER") && e.field != QLatin1String("vername"))
            expectStored(e, db);
    }
    const std::map<QString, size_t> rowCounts = { { QStringLiteral("save"), 1 }, { QStringLiteral("bible"), 33 },
        { QStringLiteral("biblef"), 33 }, { QStringLiteral("bibleid"), 66 }, { QStringLiteral("bibleidf"), 66 },
        { QStringLiteral("bibleread"), 6 }, { QStringLiteral("savejw"), 16 } };
    for (const auto &[name, rows] : rowCounts)
        EXPECT_EQ(tables.at(name).rows.size(), rows) << name.toStdString();
    EXPECT_EQ(fileHash(imported.old), imported.oldHash);
}

// The full file: Genesis 1's timings land on our Genesis 1, in both scripts, and every
// other verse carries the old file's empty timing.
TEST(LegacyImport, FullFixtureBringsItsTimings)
{
    REQUIRE_FIXTURES();
    const Imported imported("legacy-bibleNosound.dat");
    ASSERT_TRUE(imported.report.ok) << imported.report.text().toStdString();
    EXPECT_EQ(imported.report.differingVerses, 0);
    EXPECT_EQ(fileHash(imported.old), imported.oldHash);

    SqliteDatabase db(imported.folder.database(), SqliteDatabase::OpenMode::ReadOnly);
    for (const char *table : { "bible", "biblef" }) {
        SCOPED_TRACE(table);
        auto counts = db.prepare(QStringLiteral("SELECT count(*), sum(soundname <> ''), "
                                                "sum(soundstart <> 0 OR soundend <> 0 OR preend <> 0) FROM %1")
                                     .arg(QLatin1String(table)));
        ASSERT_TRUE(counts.step());
        EXPECT_EQ(counts.columnInt(0), 31102);
        EXPECT_EQ(counts.columnInt(1), 31);
        EXPECT_EQ(counts.columnInt(2), 31);
    }
    int checked = 0;
    for (const Expected &e : expectedValues()) {
        const bool timing = e.field.startsWith(QLatin1String("sound")) || e.field == QLatin1String("preend");
        if ((e.table == QLatin1String("bible") || e.table == QLatin1String("biblef")) && e.row <= 30 && timing) {
            SCOPED_TRACE((e.table + QLatin1Char(' ') + QString::number(e.row) + e.field).toStdString());
            expectStored(e, db);
            ++checked;
        }
    }
    EXPECT_EQ(checked, 2 * 31 * 4);
}

// A file that cannot be read whole is refused with a message; our database keeps every
// byte, no copy of it is left, and the old file is not touched.
TEST(LegacyImport, DamagedFilesAreRefusedAndNothingIsWritten)
{
    REQUIRE_FIXTURES();
    const QByteArray small = readAll(fixture("legacy-small.dat"));
    const int save = savePage(small);
    struct Case {
        const char *name;
        std::function<void(QByteArray &)> damage;
        const char *problem; // words the message must contain
    };
    const Case cases[] = {
        { "not a Jet file", [](QByteArray &b) { b = QByteArray("VER,vername\n5.2,Sorvel\n").repeated(500); },
            "不是 Jet" },
        { "empty file", [](QByteArray &b) { b.clear(); }, "不是 Jet" },
        { "Jet 3 file", [](QByteArray &b) { b[0x14] = 0; }, "Jet 3" },
        { "cut at 64 KB", [](QByteArray &b) { b.truncate(64 * 1024); }, "损坏或不完整" },
        { "cut at half", [](QByteArray &b) { b.truncate(b.size() / 2); }, "损坏或不完整" },
        { "cut mid-page", [](QByteArray &b) { b.truncate(b.size() - 100); }, "损坏或不完整" },
        { "page of zeros", [save](QByteArray &b) { b.replace(save * pageSize, pageSize, QByteArray(pageSize, 0)); },
            "save" },
        { "save without rows",
            [save](QByteArray &b) {
                // The one row marked deleted, and the table's row count 0.
                const qsizetype page = qsizetype(save) * pageSize;
                b[page + 15] = char(b[page + 15] | 0x40);
                const int definition = qFromLittleEndian<qint32>(b.constData() + page + 4);
                putWord(b, qsizetype(definition) * pageSize + 16, 0, 4);
            },
            "没有设置记录" },
        { "save missing a column",
            [](QByteArray &b) {
                const QByteArray name = QByteArray("b\0t\0e\0x\0t\0", 10);
                b.replace(b.indexOf(name), name.size(), QByteArray("b\0t\0e\0x\0x\0", 10));
            },
            "btext" },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        const QString old = dir.filePath(QStringLiteral("bibleNosound.dat"));
        QByteArray bytes = small;
        c.damage(bytes);
        writeAll(old, bytes);
        const QByteArray oldHash = fileHash(old);
        TempProgramFolder folder;
        const QByteArray before = fileHash(folder.database());

        const LegacyImportReport report = LegacyImport(folder.database()).run(old);
        EXPECT_FALSE(report.ok);
        EXPECT_TRUE(report.failure.contains(QString::fromUtf8(c.problem))) << report.failure.toStdString();
        EXPECT_TRUE(report.text().contains(QStringLiteral("没有导入任何数据")));
        EXPECT_EQ(fileHash(folder.database()), before);
        EXPECT_TRUE(backups(folder).isEmpty());
        EXPECT_EQ(fileHash(old), oldHash);
    }
}

// Values out of range in an otherwise good file: a margin is brought into its range, a
// colour that means nothing keeps ours, a history row naming Revelation 40 is left out
// and texts are cut to our fields' lengths; the report counts each.
TEST(LegacyImport, OutOfRangeValuesAreBroughtIntoRangeAndCounted)
{
    REQUIRE_FIXTURES();
    QTemporaryDir dir;
    const QString old = copyOf(dir, "legacy-small.dat");
    QByteArray bytes = readAll(old);
    const qsizetype jcolor = jcolorOffset(bytes);
    putWord(bytes, jcolor + 4, 500, 2); // up
    putWord(bytes, jcolor - 4, -7, 4); // tcolor
    // History row 2 (约 3 章16节: group 1, category 5, book 3, chapter 2, verse 15) becomes
    // category 8, book 9 (启), chapter 40.
    const qsizetype history = find(bytes, { 0, 1, 5, 3, 2, 15, 0 });
    putWord(bytes, history + 4, 7, 2);
    putWord(bytes, history + 6, 8, 2);
    putWord(bytes, history + 8, 39, 2);
    writeAll(old, bytes);
    const QByteArray oldHash = fileHash(old);

    LegacyImport::OldData data = LegacyImport::read(old);
    // Longer texts than our fields hold (the file's own Text(50) fields allow up to 50).
    data.save.rows[0][data.save.columnIndex(QStringLiteral("btext"))].text = QString(40, QChar(0x4e3b));
    data.history.rows[1][data.history.columnIndex(QStringLiteral("savejw"))].text = QString(60, QLatin1Char('x'));

    TempProgramFolder folder;
    SqliteDatabase db(folder.database(), SqliteDatabase::OpenMode::ReadOnly);
    int ours = 0;
    {
        auto ourColour = db.prepare(QStringLiteral("SELECT tcolor FROM save"));
        ASSERT_TRUE(ourColour.step());
        ours = ourColour.columnInt(0);
    } // finished before the import writes

    const LegacyImportReport report = LegacyImport(folder.database()).write(data, old);
    ASSERT_TRUE(report.ok) << report.text().toStdString();
    EXPECT_EQ(report.clampedValues, 3); // up, btext, a history caption
    EXPECT_EQ(report.skippedValues, 1); // tcolor
    EXPECT_EQ(report.skippedRows, 1); // Revelation 40
    const QString text = report.text();
    EXPECT_TRUE(text.contains(QStringLiteral("设置 up：500 → 20"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("设置 tcolor：-7"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("约 3 章16节"))) << text.toStdString();

    auto save = db.prepare(QStringLiteral("SELECT up, tcolor, length(btext), down FROM save"));
    ASSERT_TRUE(save.step());
    EXPECT_EQ(save.columnInt(0), 20);
    EXPECT_EQ(save.columnInt(1), ours);
    EXPECT_EQ(save.columnInt(2), 30);
    EXPECT_EQ(save.columnInt(3), 5);
    auto rows
        = db.prepare(QStringLiteral("SELECT savecount, length(savejw), savej1 FROM savejw ORDER BY rowid LIMIT 3"));
    std::vector<std::array<int, 3>> got;
    while (rows.step())
        got.push_back({ rows.columnInt(0), rows.columnInt(1), rows.columnInt(2) });
    // Two entries left, the second cut to 50 characters; the third slot is empty.
    const std::vector<std::array<int, 3>> want = { { 2, 9, 0 }, { 0, 50, 2 }, { 0, 0, 0 } };
    EXPECT_EQ(got, want);
    EXPECT_EQ(fileHash(old), oldHash);
}

// `Sorvel --import`: 0 and a report when the data was taken, 1 and nothing written when not.
TEST(LegacyImport, CommandLineReportsAndExits)
{
    REQUIRE_FIXTURES();
    TempProgramFolder folder;
    const QString program = folder.filePath(QStringLiteral("Sorvel"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(SORVEL_PROGRAM_FILE), program));
    QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QTemporaryDir dir;
    const QString bad = dir.filePath(QStringLiteral("bible.dat"));
    writeAll(bad, readAll(fixture("legacy-small.dat")).left(64 * 1024));
    const QString good = copyOf(dir, "legacy-bibleNosound.dat");

    auto run = [&](const QString &file) {
        QProcess process;
        process.start(program, { QStringLiteral("--import"), file });
        EXPECT_TRUE(process.waitForFinished(60000));
        return std::pair { process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()) };
    };
    const QByteArray before = fileHash(folder.database());
    const auto [badCode, badText] = run(bad);
    EXPECT_EQ(badCode, 1);
    EXPECT_TRUE(badText.contains(QStringLiteral("没有导入任何数据"))) << badText.toStdString();
    EXPECT_EQ(fileHash(folder.database()), before);

    const auto [goodCode, goodText] = run(good);
    EXPECT_EQ(goodCode, 0) << goodText.toStdString();
    EXPECT_TRUE(goodText.contains(QStringLiteral("已导入旧版数据"))) << goodText.toStdString();
    EXPECT_NE(fileHash(folder.database()), before);
    EXPECT_EQ(backups(folder).size(), 1);
}

// The program reads old files in a child process: a reader that dies (libmdb meeting
// damage no check foresaw) is a refused file, and the program goes on.
TEST(LegacyImport, AReaderThatCrashesIsARefusedFile)
{
    REQUIRE_FIXTURES();
    QTemporaryDir dir;
    const QString old = copyOf(dir, "legacy-small.dat");
    const QString reader = dir.filePath(QStringLiteral("reader"));
    writeAll(reader, "#!/bin/sh\nkill -SEGV $$\n");
    QFile::setPermissions(reader, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    TempProgramFolder folder;
    const QByteArray before = fileHash(folder.database());

    jetreader::setProgram(reader);
    const LegacyImportReport report = LegacyImport(folder.database()).run(old);
    jetreader::setProgram(QString());
    EXPECT_FALSE(report.ok);
    EXPECT_TRUE(report.failure.contains(QStringLiteral("文件已损坏"))) << report.failure.toStdString();
    EXPECT_EQ(fileHash(folder.database()), before);
    EXPECT_TRUE(backups(folder).isEmpty());
}
