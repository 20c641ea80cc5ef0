/*
 * Builds the parallel book lists from the catalogue rows, checking each row against the compiled
 * category and verse tables before it is appended. The verse counts are filled before the loop,
 * because the checks on chapters and first serial numbers read them. Index i means the same book
 * in every list.
 */
#include "data/BookCatalogue.h"

#include "data/Schema.h"
#include "data/StoreError.h"

void BookCatalogue::load(
    const std::vector<CatalogueRecord> &rows, const std::array<QString, categories::count> &names, const QString &file)
{
    if (rows.size() != size_t(schema::bookCount))
        throw StoreError(
            file, QStringLiteral("书卷目录应有 %1 卷书，实际有 %2 行。").arg(schema::bookCount).arg(rows.size()));

    categoryName = names;
    bookFullName.clear();
    bookShortName.clear();
    bookPy.clear();
    bookCategory.clear();
    bookPosInCategory.clear();
    chapterCount.clear();
    bookFirstSN.clear();
    pyIndex.clear();
    verseCount = VerseCountTable();
    FillVerseCounts(verseCount);

    for (int i = 0; i < int(rows.size()); ++i) {
        const CatalogueRecord &row = rows[i];
        if (row.kindsn < 1 || row.kindsn > categories::count)
            throw StoreError(file, QStringLiteral("书卷目录第 %1 行的类别“%2”无效。").arg(i + 1).arg(row.kindsn));
        // Book index 19 with kindsn 3 gives 19 - 18 + 1 = 2, the third book of its category. Index
        // 4 with kindsn 2 gives 4 - 6 + 1 = -1 and is refused.
        const int pos = i - categories::firstBook[row.kindsn - 1] + 1;
        if (pos < 0 || pos >= categories::bookCount[row.kindsn - 1])
            throw StoreError(
                file, QStringLiteral("书卷目录第 %1 行的类别“%2”与书卷的位置不符。").arg(i + 1).arg(row.kindsn));
        // Layout and lookups depend on these numbers agreeing with the compiled verse counts.
        int chapters = 0;
        while (chapters < VerseCountTable::maxChapters && verseCount(i, chapters) > 0)
            ++chapters;
        if (row.chapterNumber != chapters)
            throw StoreError(
                file, QStringLiteral("书卷目录第 %1 行的章数“%2”有误。").arg(i + 1).arg(row.chapterNumber));
        // The previous book's first serial number plus all its verses. It reads entries pushed in
        // the previous pass, so rows must be handled in order.
        const int expectedFirst = i == 0 ? 1 : bookFirstSN[i - 1] + verseCount.versesBefore(i - 1, chapterCount[i - 1]);
        if (row.firstSN != expectedFirst)
            throw StoreError(file, QStringLiteral("书卷目录第 %1 行的起始序号“%2”有误。").arg(i + 1).arg(row.firstSN));

        QString py = row.py.trimmed().toUpper();
        if (py.isEmpty())
            throw StoreError(file, QStringLiteral("书卷目录第 %1 行缺少字母代码。").arg(i + 1));
        // A two-letter code becomes three characters, so with its plus sign it takes four in
        // pyIndex, like a three-letter one.
        if (py.size() < 3)
            py += QLatin1Char(' ');

        bookFullName.push_back(row.fullname);
        bookCategory.push_back(row.kindsn);
        bookPosInCategory.push_back(pos);
        bookShortName.push_back(row.shortname);
        chapterCount.push_back(row.chapterNumber);
        bookFirstSN.push_back(row.firstSN);
        bookPy.push_back(py);
        pyIndex += QLatin1Char('+') + py;
    }
}
