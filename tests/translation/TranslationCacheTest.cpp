/*
 * Checks the copy of a translation that the program keeps in its SQLite database. Each test opens
 * a database in a temporary program folder, stores a text read from an installed module, and looks
 * at the result both through the cache and by direct SQL on its verse table. The stored version
 * decides whether a copy is current, so the replacement test changes the version along with the
 * verses.
 */
#include "TranslationFixture.h"

#include "data/TranslationCache.h"
#include "platform/SqliteDatabase.h"
#include "support/TempProgramFolder.h"

using namespace translationtest;

namespace {

// Gives -1 when the query yields no row, which cannot be mistaken for a real count of 0.
int count(SqliteDatabase &db, const QString &sql)
{
    SqliteStatement query = db.prepare(sql);
    return query.step() ? query.columnInt(0) : -1;
}

} // namespace

// The KJV carries Strong's numbers, footnotes and red letters in its markup: none of it
// reaches the database, and every verse is there.
TEST(TranslationCache, KeepsTheKjvAsPlainText)
{
    TempProgramFolder folder;
    SqliteDatabase db(folder.database(), SqliteDatabase::OpenMode::ReadWrite);
    TranslationCache cache(db);
    const BibleModuleText &text = installedText(kjv);
    // A null version means that nothing has been stored under this name yet.
    EXPECT_TRUE(cache.cachedVersion(kjv).isNull());
    cache.store(text);

    EXPECT_TRUE(cache.isCurrent(kjv, text.info.version));
    EXPECT_EQ(count(db, QStringLiteral("SELECT COUNT(*) FROM translationverse WHERE name = 'engKJV2006eb'")), 31102);
    // Selects only the offenders: verses with an angle bracket, a Strong's number or no text. Each
    // row found becomes a failure that names its serial number.
    SqliteStatement marked
        = db.prepare(QStringLiteral("SELECT sn, text FROM translationverse WHERE text LIKE '%<%' "
                                    "OR text LIKE '%>%' OR text GLOB '*strong:[GH][0-9]*' OR text = ''"));
    while (marked.step())
        ADD_FAILURE() << marked.columnInt(0) << ": " << marked.columnText(1).toStdString();
    // Asks for three verses in a row, starting at a serial number.
    const std::vector<QString> john = cache.verses(kjv, johnThreeSixteen, 3);
    ASSERT_EQ(john.size(), 3u);
    EXPECT_TRUE(john[0].startsWith(QStringLiteral("For God so loved the world, that he gave his only begotten Son")));
    EXPECT_EQ(cache.bookNames(kjv).size(), 66);
}

// A copy is replaced whole: while the file is locked by another writer the old copy
// stays as it was; a new version replaces every verse.
TEST(TranslationCache, IsReplacedWholeOrNotAtAll)
{
    TempProgramFolder folder;
    SqliteDatabase db(folder.database(), SqliteDatabase::OpenMode::ReadWrite);
    TranslationCache cache(db);
    // A copy of its own, because the fixture's text is shared between tests.
    BibleModuleText text = installedText(web);
    cache.store(text);

    BibleModuleText changed = text;
    changed.info.version = QStringLiteral("999");
    for (QString &verse : changed.verses)
        verse = QStringLiteral("changed");
    EXPECT_FALSE(cache.isCurrent(web, changed.info.version));
    {
        SqliteDatabase other(folder.database(), SqliteDatabase::OpenMode::ReadWrite);
        // BEGIN IMMEDIATE takes the write lock at once on a second connection, so the store fails.
        // The rollback frees the lock for the store that follows.
        other.exec(QStringLiteral("BEGIN IMMEDIATE"));
        EXPECT_THROW(cache.store(changed), DatabaseError);
        other.exec(QStringLiteral("ROLLBACK"));
    }
    EXPECT_TRUE(cache.isCurrent(web, text.info.version));
    // The version and the verse are both checked, so a half-made replacement would show in one or
    // the other.
    EXPECT_EQ(cache.verses(web, johnThreeSixteen, 1).front(), text.verses[johnThreeSixteen - 1]);

    cache.store(changed);
    EXPECT_TRUE(cache.isCurrent(web, QStringLiteral("999")));
    // Counts the verses that are not the new text; a single old row left behind would make it more
    // than 0.
    EXPECT_EQ(count(db,
                  QStringLiteral("SELECT COUNT(*) FROM translationverse WHERE name = 'engWEB2015eb' AND "
                                 "text <> 'changed'")),
        0);
}
