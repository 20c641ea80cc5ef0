/*
 * Runs typed strings through parseVerseReference and compares each result with an expected book,
 * chapter and verse range, using catalogues loaded from the test database in both scripts. Each
 * catalogue is loaded once, on first use, and then shared read-only. Books count from 0 while
 * chapters and verses count from 1, so 约3:16 is { 42, 3, 16, 16 }. Text that is no reference has
 * to come back as an empty optional.
 */
#include "data/BibleStore.h"
#include "data/BookCatalogue.h"
#include "search/VerseReference.h"

#include <gtest/gtest.h>

namespace {

BookCatalogue loadCatalogue(bool traditional)
{
    BibleStore store(QStringLiteral(SORVEL_TEST_DATABASE));
    // Selected before the catalogue is read, because the names loaded below depend on the script.
    store.selectScript(traditional);
    BookCatalogue catalogue;
    catalogue.load(store.catalogue(), {}, store.file());
    return catalogue;
}

const BookCatalogue &simplified()
{
    static const BookCatalogue c = loadCatalogue(false);
    return c;
}

const BookCatalogue &traditional()
{
    static const BookCatalogue c = loadCatalogue(true);
    return c;
}

// Books count from 0, so a book of -1 cannot collide with a real reference.
constexpr VerseReference none { -1, 0, 0, 0 };

} // namespace

// A chapter without a verse expands to all its verses: 诗23 becomes 1 to 6. In a book of one
// chapter a bare number is the verse, so 俄1 is verse 1, while 俄1章 names the chapter and gives 1 to
// 21.
TEST(VerseReference, FormsOperatorsType)
{
    const struct {
        const char *text;
        VerseReference expected; // `none`: not a reference, the text is searched
    } cases[] = {
        { "约3:16", { 42, 3, 16, 16 } },
        { "约翰福音3章16节", { 42, 3, 16, 16 } },
        { "约翰福音 3：16-18", { 42, 3, 16, 18 } },
        { "诗23", { 18, 23, 1, 6 } },
        { "罗8:28-30", { 44, 8, 28, 30 } },
        { "约一1:9", { 61, 1, 9, 9 } },
        { "约翰一书1:9", { 61, 1, 9, 9 } },
        { "约3：16", { 42, 3, 16, 16 } },
        { "约３：１６", { 42, 3, 16, 16 } },
        { "约 3 : 16", { 42, 3, 16, 16 } },
        { "约3章16", { 42, 3, 16, 16 } },
        { "约3章", { 42, 3, 1, 36 } },
        { "约翰福音第3章16节", { 42, 3, 16, 16 } },
        { "约3:16－18", { 42, 3, 16, 18 } },
        { "约3:16—18", { 42, 3, 16, 18 } },
        { "约3:16~18", { 42, 3, 16, 18 } },
        { "约3:16至18节", { 42, 3, 16, 18 } },
        { "约3:16节-18节", { 42, 3, 16, 18 } },
        { "约3:16-3:18", { 42, 3, 16, 18 } },
        { "约3:34-4:2", { 42, 3, 34, 36 } }, // into the next chapter: the rest of chapter 3
        { "约3:30-99", { 42, 3, 30, 36 } }, // an end beyond the chapter stops at its last verse
        { "诗篇23篇", { 18, 23, 1, 6 } },
        { "诗23篇1节", { 18, 23, 1, 1 } },
        { "诗119:176", { 18, 119, 176, 176 } },
        { "创1:1", { 0, 1, 1, 1 } },
        { "创世记50:26", { 0, 50, 26, 26 } },
        { "启22:21", { 65, 22, 21, 21 } },
        { "犹3", { 64, 1, 3, 3 } }, // one chapter: the number is the verse
        { "犹大书3节", { 64, 1, 3, 3 } },
        { "门4-6", { 56, 1, 4, 6 } },
        { "约三1:15", { 63, 1, 15, 15 } },
        { "俄1", { 30, 1, 1, 1 } },
        { "俄1章", { 30, 1, 1, 21 } },
        { "书1:9", { 5, 1, 9, 9 } },
        { "约书亚记1:9", { 5, 1, 9, 9 } },
        { "撒上17:45", { 8, 17, 45, 45 } },
        { "林后5:17", { 46, 5, 17, 17 } },
        { "约8:1", { 42, 8, 1, 1 } },
        { "约7:52", { 42, 7, 52, 52 } },
        // Not references: they fall through to the search.
        { "神爱世人", none },
        { "约翰", none },
        { "约", none },
        { "3:16", none },
        { "约:16", none },
        { "约3:", none },
        { "约0:1", none },
        { "约22:1", none },
        { "约7:53", none },
        { "约3:0", none },
        { "约3:16-10", none },
        { "约3:16a", none },
        { "约3:16:17", none },
        { "诗23-24", none },
        { "诗151", none },
        { "爱 爱心", none },
        { "约翰3:16", none },
        { "abc", none },
        { "", none },
    };
    int checked = 0;
    for (const auto &c : cases) {
        const std::optional<VerseReference> parsed = parseVerseReference(QString::fromUtf8(c.text), simplified());
        // Failures are tested with has_value(), since value_or(none) would also accept an optional
        // that holds `none`.
        if (c.expected == none)
            EXPECT_FALSE(parsed.has_value()) << c.text;
        else
            EXPECT_EQ(parsed.value_or(none), c.expected) << c.text;
        ++checked;
    }
    // A loop over a shortened table would pass with little checked, so a minimum number of rows is
    // required.
    EXPECT_GE(checked, 40);
}

TEST(VerseReference, NamesFollowTheScriptOfTheRun)
{
    EXPECT_EQ(parseVerseReference(QStringLiteral("創3:15"), traditional()), (VerseReference { 0, 3, 15, 15 }));
    EXPECT_EQ(
        parseVerseReference(QStringLiteral("約翰福音3章16節"), traditional()), (VerseReference { 42, 3, 16, 16 }));
    EXPECT_EQ(parseVerseReference(QStringLiteral("約一1:9"), traditional()), (VerseReference { 61, 1, 9, 9 }));
    // The string that parsed with the traditional catalogue above fails here: names count only in
    // the script that was loaded.
    EXPECT_FALSE(parseVerseReference(QStringLiteral("創3:15"), simplified()));
}
