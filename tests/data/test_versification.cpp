/*
 * Checks verse numbering from three sides: the compiled count table against a verse text file,
 * serial numbers against database rows, and the catalogue's book, category and letter-code lookups
 * against each other. The catalogue tests share a fixture that loads the catalogue through a store
 * opened on a temporary folder's database. Indexing is mixed: book constants and count-table
 * chapters start at 0, while serials and the chapter and verse arguments of serial() start at 1.
 */
#include "data/BibleStore.h"
#include "data/BookCatalogue.h"
#include "data/FixedTexts.h"
#include "data/Script.h"
#include "support/TempProgramFolder.h"

#include <QFile>

#include <map>

namespace {

// Member order matters: the store opens the folder's database, so the folder must be constructed
// first and destroyed last.
struct Catalogue {
    TempProgramFolder folder;
    BibleStore store { folder.database() };
    BookCatalogue catalogue;

    Catalogue()
    {
        // The category names must be filled in before load(), which receives them as an argument.
        FixedTexts texts;
        ApplyTraditionalTexts(texts, Script(false));
        catalogue.load(store.catalogue(), texts.categoryNames, store.file());
    }
};

constexpr int genesis = 0, psalms = 18, john = 42, thirdJohn = 63, revelation = 65;

} // namespace

TEST(Versification, CompiledVerseCountsMatchTheText)
{
    VerseCountTable counts;
    FillVerseCounts(counts);

    std::map<std::pair<int, int>, int> fromText;
    QFile file(QStringLiteral(SORVEL_TEST_DATA_DIR "/cuv-simplified.tsv"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    while (!file.atEnd()) {
        const QList<QByteArray> fields = file.readLine().split('\t');
        // Rows of one chapter overwrite each other, so the last row's third column remains. That
        // is the verse count only while a chapter's rows run in ascending verse order.
        fromText[{ fields[0].toInt() - 1, fields[1].toInt() - 1 }] = fields[2].toInt();
    }

    int chapters = 0;
    int verses = 0;
    for (int b = 0; b < VerseCountTable::books; ++b) {
        for (int c = 0; c < VerseCountTable::maxChapters; ++c) {
            const int n = counts(b, c);
            const auto it = fromText.find({ b, c });
            // The loop also covers unused chapter slots, so a chapter absent from the text must
            // count 0.
            EXPECT_EQ(n, it == fromText.end() ? 0 : it->second) << "book " << b << " chapter " << c + 1;
            chapters += n > 0;
            verses += n;
        }
    }
    EXPECT_EQ(chapters, 1189);
    EXPECT_EQ(verses, 31102);
    // Chapter indexes start at 0 here: 6 is John 7, and 118 is Psalm 119 with its 176 verses.
    EXPECT_EQ(counts(john, 6), 52);
    EXPECT_EQ(counts(thirdJohn, 0), 15);
    EXPECT_EQ(counts(psalms, 118), 176);
    EXPECT_EQ(counts(psalms, 116), 2);
    EXPECT_EQ(counts(genesis, 50), 0); // beyond the last chapter
    EXPECT_EQ(counts(genesis, 500), 0);
}

TEST(Versification, SerialNumbersFindTheRightRows)
{
    Catalogue c;
    const BookCatalogue &cat = c.catalogue;
    // Index 7 means John 8, so the lengths of chapters 1 to 7, 336 verses in total, are added to
    // the book's first serial.
    EXPECT_EQ(cat.chapterBase(john, 7), cat.bookFirstSN[john] + 51 + 25 + 36 + 54 + 47 + 71 + 52);

    struct Case {
        int book, chapter, verse, serial;
        const char *startsWith;
    };
    const Case cases[] = {
        { genesis, 1, 1, 1, "起初" },
        { john, 8, 1, 26382, "于是各人都回家去了" },
        { thirdJohn, 1, 15, 0, "愿你平安" },
        { revelation, 22, 21, 31102, "愿主耶稣的恩惠" },
    };
    for (const Case &k : cases) {
        const int serial = cat.serial(k.book, k.chapter, k.verse);
        // A serial of 0 in the table means no fixed number is expected; the row's text, chapter
        // and verse are still checked.
        if (k.serial) {
            EXPECT_EQ(serial, k.serial);
        }
        // Rows start at 0 and serials at 1, hence the subtraction.
        const VerseRecord row = c.store.verse(serial - 1);
        EXPECT_TRUE(row.strjw.startsWith(QString::fromUtf8(k.startsWith))) << row.strjw.toStdString();
        EXPECT_EQ(row.chaptersn, k.chapter);
        EXPECT_EQ(row.versesn, k.verse);
    }
    // 3 John 1:15 is its book's last verse: the next row starts Jude.
    EXPECT_EQ(cat.serial(thirdJohn, 1, 15) + 1, cat.bookFirstSN[thirdJohn + 1]);

    // The traditional table answers every serial with the same verse.
    c.store.selectScript(true);
    // Row 26381 is serial 26382, John 8:1, as in the table above.
    const VerseRecord traditional = c.store.verse(26381);
    EXPECT_TRUE(traditional.strjw.startsWith(QStringLiteral("於是各人都回家去了")));
    EXPECT_EQ(traditional.chaptersn, 8);
}

TEST(Versification, CatalogueAndCategories)
{
    Catalogue c;
    const BookCatalogue &cat = c.catalogue;
    EXPECT_EQ(cat.bookFullName[psalms], QStringLiteral("诗篇"));
    EXPECT_EQ(BookCatalogue::bookOf(2, 1), psalms);
    EXPECT_TRUE(BookCatalogue::isPsalms(2, 1));
    EXPECT_EQ(cat.bookPosInCategory[psalms], 1);
    EXPECT_EQ(cat.categoryName[2], QStringLiteral("诗歌智慧"));
    for (const int oneChapterBook : { 30, 56, 62, 63, 64 })
        EXPECT_EQ(cat.chapterCount[oneChapterBook], 1) << cat.bookFullName[oneChapterBook].toStdString();
    // bookCategory starts at 1 but bookOf() takes a category from 0, so Psalms, stored as category
    // 3 at position 1, is looked up as bookOf(2, 1).
    for (int b = 0; b < 66; ++b)
        EXPECT_EQ(BookCatalogue::bookOf(cat.bookCategory[b] - 1, cat.bookPosInCategory[b]), b);
}

TEST(LetterCodes, PaddedUniqueAndEveryBookReachable)
{
    Catalogue c;
    const BookCatalogue &cat = c.catalogue;
    EXPECT_EQ(cat.bookPy[psalms], QStringLiteral("SP "));
    EXPECT_EQ(cat.bookPy[genesis], QStringLiteral("CSJ"));
    EXPECT_TRUE(cat.pyIndex.startsWith(QStringLiteral("+CSJ+CAJ+")));
    EXPECT_FALSE(cat.pyIndex.endsWith(QLatin1Char('+')));

    // Returns the lowest-numbered book whose padded code begins with the typed letters, or -1. An
    // earlier book coded "SPX" would therefore hide Psalms when "SP" is typed.
    auto firstCandidate = [&](const QString &typed) {
        for (int b = 0; b < 66; ++b) {
            if (cat.bookPy[b].startsWith(typed))
                return b;
        }
        return -1;
    };
    for (int b = 0; b < 66; ++b) {
        const QString code = cat.bookPy[b].trimmed();
        ASSERT_TRUE(code.size() == 2 || code.size() == 3) << code.toStdString();
        for (const QChar ch : code)
            EXPECT_TRUE(ch >= QLatin1Char('A') && ch <= QLatin1Char('Z'));
        // The search keeps the padding space, so a two-letter code cannot match the start of a
        // three-letter one.
        EXPECT_EQ(cat.pyIndex.count(QLatin1Char('+') + cat.bookPy[b]), 1) << code.toStdString();
        // A three-letter code is chosen by its third letter; a two-letter code by a
        // space after it: either way the book must be the first candidate.
        EXPECT_EQ(firstCandidate(code), b) << code.toStdString() << " reaches " << firstCandidate(code);
    }
}
