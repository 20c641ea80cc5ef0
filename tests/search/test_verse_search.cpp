/*
 * Checks the verse search against a plain walk over the verse texts: both take their words from
 * parseSearchWords and must return the same rows in the same order. The search tests share one
 * fixture and one list of texts, built on first use, and a hit's row number is also the index into
 * that list. Two tables pin how a query splits into words and how scope choices become book
 * ranges. Ranges count books from 1, while hits count them from 0.
 */
#include "PlainSearch.h"
#include "SearchFixture.h"

#include "search/BookRange.h"
#include "search/SearchWords.h"

#include <QRandomGenerator>

#include <gtest/gtest.h>

namespace {

SearchFixture &fixture()
{
    static SearchFixture f;
    return f;
}

const std::vector<QString> &texts()
{
    static const std::vector<QString> t = fixture().plainTexts();
    return t;
}

// The default limit matches the 2000 hits at which find() stops for a common word; with another
// value the two lists would differ in length.
std::vector<int> plain(const QString &query, BookRange range = {}, int limit = 2000)
{
    const auto [begin, end] = fixture().search.rowsOf(range);
    return plainSearch(texts(), search::parseSearchWords(query), begin, end, limit);
}

std::vector<int> fast(const QString &query, BookRange range = {})
{
    return SearchFixture::rowsOf(fixture().search.find(search::parseSearchWords(query), range));
}

} // namespace

TEST(SearchWords, FiveWordsByPositionSortedLongestFirst)
{
    // The cut to five words comes before the sort: 己己己己 is the longest word of its query, yet it
    // is dropped because it stands sixth. Repeated words are kept, since each one needs its own
    // occurrence in a verse.
    const struct {
        const char *text;
        QStringList words;
    } cases[] = {
        { "  神  ", { "神" } }, { "", {} }, { "   ", {} }, { "爱 爱心", { "爱心", "爱" } }, { "神 神", { "神", "神" } },
        { "甲 乙乙 丙 丁丁丁 戊 己己己己", { "丁丁丁", "乙乙", "甲", "丙", "戊" } }, // six words: the sixth dropped
        { "a  bb   c", { "bb", "a", "c" } }, { "耶稣　基督", { "耶稣", "基督" } }, // a full-width space separates too
        { "ab cd ef", { "ab", "cd", "ef" } }, // equal lengths keep their order
    };
    for (const auto &c : cases)
        EXPECT_EQ(search::parseSearchWords(QString::fromUtf8(c.text)), c.words) << c.text;
}

TEST(SearchScopeRange, TestamentCategoryAndBook)
{
    // A zero leaves that choice open. Category and book count from 1 inside the wider choice: { 2,
    // 3, 9 } is the ninth book of a category that begins at 58, so 58 + 9 - 1 = 66. Without a
    // testament the categories are numbered through, and the same category is 8.
    const struct {
        int testament, category, book;
        BookRange range;
    } cases[] = {
        { 0, 0, 0, { 1, 66 } },
        { 1, 0, 0, { 1, 39 } },
        { 2, 0, 0, { 40, 66 } },
        { 0, 2, 0, { 6, 17 } },
        { 1, 2, 0, { 6, 17 } },
        { 2, 0, 1, { 40, 40 } },
        { 0, 0, 1, { 1, 1 } },
        { 2, 1, 0, { 40, 44 } },
        { 2, 3, 9, { 66, 66 } },
        { 0, 8, 1, { 58, 58 } },
        { 0, 3, 2, { 19, 19 } },
        { 1, 0, 39, { 39, 39 } },
    };
    for (const auto &c : cases)
        EXPECT_EQ(searchBookRange(c.testament, c.category, c.book), c.range)
            << c.testament << ' ' << c.category << ' ' << c.book;
}

TEST(VerseSearch, TheWalksEdgeCases)
{
    const auto occurrences = [](int row, const QString &word) { return texts()[row].count(word); };

    // The same word twice needs two occurrences: Genesis 1:1 has one 神.
    const std::vector<int> twice = fast(QStringLiteral("神 神"));
    // With no hits the loop below would pass without checking a single row.
    ASSERT_FALSE(twice.empty());
    EXPECT_EQ(occurrences(0, QStringLiteral("神")), 1);
    // Row 0 is Genesis 1:1; the first word uses up its only 神 and the second finds none.
    EXPECT_EQ(std::count(twice.begin(), twice.end(), 0), 0);
    for (int row : twice)
        EXPECT_GE(occurrences(row, QStringLiteral("神")), 2);
    EXPECT_EQ(twice, plain(QStringLiteral("神 神")));

    // 爱 爱心: 爱心 is cut first, so another 爱 is needed.
    const std::vector<int> love = fast(QStringLiteral("爱 爱心"));
    ASSERT_FALSE(love.empty());
    for (int row : love) {
        EXPECT_GE(occurrences(row, QStringLiteral("爱心")), 1);
        // count() also finds the 爱 inside 爱心, so a verse matching both words has at least two.
        EXPECT_GE(occurrences(row, QStringLiteral("爱")), 2);
    }
    // The order of typing does not matter, because sorting puts 爱心 first either way.
    EXPECT_EQ(love, fast(QStringLiteral("爱心 爱")));
    // Strictly fewer: some verse has 爱心 but no further 爱, which shows that the second word
    // filters.
    EXPECT_LT(love.size(), fast(QStringLiteral("爱心")).size());

    // 旧约历史 walks books 6 to 17 only.
    const BookRange history = searchBookRange(0, 2, 0);
    const std::vector<SearchHit> historyHits = fixture().search.find({ QStringLiteral("王") }, history);
    ASSERT_FALSE(historyHits.empty());
    // Books 6 and 17 of the range come back as 5 and 16, because hits count from 0.
    EXPECT_EQ(historyHits.front().book, 5);
    EXPECT_EQ(historyHits.back().book, 16);
    EXPECT_EQ(SearchFixture::rowsOf(historyHits), plain(QStringLiteral("王"), history));

    // Book index 1 under 新约 is Matthew.
    const std::vector<SearchHit> matthew = fixture().search.find({ QStringLiteral("耶稣") }, searchBookRange(2, 0, 1));
    ASSERT_FALSE(matthew.empty());
    for (const SearchHit &hit : matthew)
        EXPECT_EQ(hit.book, 39);
    EXPECT_EQ(matthew.front().chapter, 1);
    EXPECT_EQ(matthew.front().verse, 1);

    // Exactly 2000 hits, and they are the first 2000 in table order.
    const std::vector<int> many = fast(QStringLiteral("的"));
    EXPECT_EQ(many.size(), 2000u);
    EXPECT_EQ(many, plain(QStringLiteral("的")));

    EXPECT_TRUE(fast(QStringLiteral("没有这样的经文啊")).empty());
}

// The fast path against the plain walk on random queries cut from the real text: same
// hits, same order, in random scopes.
TEST(VerseSearch, FastPathAgreesWithThePlainWalk)
{
    // A fixed seed repeats the same queries in each run, so a failing one can be reproduced.
    QRandomGenerator random(20240517);
    int queriesWithHits = 0;
    for (int q = 0; q < 400; ++q) {
        QStringList parts;
        // One to five words, up to the number the parser keeps.
        const int wordCount = 1 + random.bounded(5);
        const QString &source = texts()[random.bounded(int(texts().size()))];
        for (int w = 0; w < wordCount; ++w) {
            // Mostly from separate stretches of one verse (so there are hits), sometimes from anywhere.
            const bool anywhere = random.bounded(5) == 0;
            const QString &from = anywhere ? texts()[random.bounded(int(texts().size()))] : source;
            // A verse of 30 characters cut for three words gives stretches of 10, so the words
            // come from separate places and the verse can satisfy them all. For a verse shorter
            // than the word count the division gives 0, which is raised to 1.
            const int stretch = anywhere ? int(from.size()) : std::max(1, int(from.size()) / wordCount);
            const int start = anywhere ? 0 : std::min(w * stretch, int(from.size()) - 1);
            const int available = std::min(stretch, int(from.size()) - start);
            const int length = 1 + random.bounded(std::min(6, available));
            // The offset keeps the word inside its stretch: with 10 characters available and a
            // length of 4 it lies between 0 and 6.
            QString word = from.mid(start + random.bounded(available - length + 1), length);
            // A full-width space would split the piece into two words when the query is parsed.
            word.remove(QChar(0x3000));
            if (!word.isEmpty())
                parts.append(word);
        }
        const QString query = parts.join(QLatin1Char(' '));
        const int testament = random.bounded(3);
        const BookRange range = random.bounded(3) == 0 ? searchBookRange(testament, 0, 0) : BookRange {};
        const std::vector<int> expected = plain(query, range);
        queriesWithHits += !expected.empty();
        ASSERT_EQ(fast(query, range), expected) << query.toStdString();
    }
    // Agreement on empty results alone would prove little, so more than half of the 400 queries
    // must hit something.
    EXPECT_GT(queriesWithHits, 200);
}

TEST(VerseSearch, HitsCarryBookChapterAndVerse)
{
    const std::vector<SearchHit> hits = fixture().search.find({ QStringLiteral("起初") }, { 1, 1 });
    ASSERT_FALSE(hits.empty());
    // The fields are row, book, chapter and verse; row and book count from 0.
    EXPECT_EQ(hits.front(), (SearchHit { 0, 0, 1, 1 }));
    const std::vector<SearchHit> last = fixture().search.find({ QStringLiteral("主耶稣的恩惠") }, { 66, 66 });
    ASSERT_EQ(last.size(), 1u);
    EXPECT_EQ(last.front(), (SearchHit { 31101, 65, 22, 21 }));
}
