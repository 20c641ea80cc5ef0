/*
 * Checks regenerateTraditionalVerses on a temporary program folder's database, which it may
 * overwrite freely. One test converts the whole table and compares it row by row with Script; the
 * other makes the conversion fail midway and expects the old contents.
 */
#include "data/Script.h"
#include "platform/SqliteDatabase.h"
#include "search/TraditionalVerses.h"
#include "support/TempProgramFolder.h"

#include <gtest/gtest.h>

namespace {
QStringList column(SqliteDatabase &db, const QString &table)
{
    QStringList texts;
    // A table name cannot be a bound parameter, so it is put into the statement; pass fixed names
    // only. Ordered by rowid, list index 0 is row 1 in both tables, which allows comparing by
    // index.
    auto query = db.prepare(QStringLiteral("SELECT strjw FROM %1 ORDER BY rowid").arg(table));
    while (query.step())
        texts.append(query.columnText(0));
    return texts;
}
} // namespace

// The hidden "简繁" command: every row of biblef becomes the conversion of the same row
// of bible, whatever it held before; the other fields are untouched.
TEST(TraditionalVerses, RegenerationConvertsRowForRow)
{
    TempProgramFolder folder;
    SqliteDatabase db(folder.database(), SqliteDatabase::OpenMode::ReadWrite);
    db.exec(QStringLiteral("UPDATE biblef SET strjw = 'x' WHERE rowid IN (1, 15000, 31102)"));
    // Stored as plain text with one quote; it must be replaced like any other content.
    db.exec(QStringLiteral("UPDATE biblef SET strjw = 'it''s; DROP TABLE bible; --' WHERE rowid = 2"));
    // These sums stand for the fields that must not change.
    auto timing = db.prepare(QStringLiteral("SELECT sum(soundstart), sum(chaptersn) FROM biblef"));
    timing.step();
    const double timingBefore = timing.columnDouble(0) + timing.columnDouble(1);

    const Script script(false);
    const int written = regenerateTraditionalVerses(db, [&](const QString &text) { return script.JToF(text); });
    EXPECT_EQ(written, 31102);

    const QStringList simplified = column(db, QStringLiteral("bible"));
    const QStringList traditional = column(db, QStringLiteral("biblef"));
    ASSERT_EQ(simplified.size(), 31102);
    ASSERT_EQ(traditional.size(), 31102);
    for (int row = 0; row < simplified.size(); ++row)
        ASSERT_EQ(traditional[row], script.JToF(simplified[row])) << row;
    EXPECT_EQ(traditional[0], QStringLiteral("起初，　神創造天地。"));
    // After the reset the same statement runs again and reads the table as it is now.
    timing.reset();
    timing.step();
    EXPECT_EQ(timing.columnDouble(0) + timing.columnDouble(1), timingBefore);
}

TEST(TraditionalVerses, AFailedConversionLeavesTheTableUnchanged)
{
    TempProgramFolder folder;
    SqliteDatabase db(folder.database(), SqliteDatabase::OpenMode::ReadWrite);
    const QStringList before = column(db, QStringLiteral("biblef"));
    int calls = 0;
    EXPECT_ANY_THROW(regenerateTraditionalVerses(db, [&](const QString &text) {
        // By this call 19999 verses have been converted, each with an added mark, so any write
        // that survived the exception would show in the comparison.
        if (++calls == 20000)
            throw std::runtime_error("conversion failed");
        return text + QStringLiteral("!");
    }));
    EXPECT_EQ(column(db, QStringLiteral("biblef")), before);
}
