#pragma once

#include "data/Categories.h"
#include "data/VerseCounts.h"
#include "data/VerseRecord.h"

#include <QString>

#include <array>
#include <vector>

// The fixed picture of the Bible every selector works on: 66 books in canonical order,
// their categories, chapters and verse counts. Book index 0..65; book number 1..66.
class BookCatalogue {
public:
    // Loads the catalogue rows (66, canonical order) and fills the verse-count table.
    // Throws StoreError (naming `file`) when a row cannot be used.
    void load(const std::vector<CatalogueRecord> &rows, const std::array<QString, categories::count> &names,
        const QString &file);

    int bookCount() const { return int(bookFullName.size()); }

    // Book index of position `pos` in category `category` (list positions).
    static int bookOf(int category, int pos) { return categories::firstBook[category] - 1 + pos; }
    // Serial number of verse 1 of chapter `chapterIndex` (from 0) of `book`.
    int chapterBase(int book, int chapterIndex) const
    {
        return bookFirstSN[book] + verseCount.versesBefore(book, chapterIndex);
    }
    // Serial number of verse `verse` (from 1) of chapter `chapter` (from 1).
    int serial(int book, int chapter, int verse) const { return chapterBase(book, chapter - 1) + verse - 1; }
    static bool isPsalms(int category, int pos)
    {
        return category == categories::psalmsCategory && pos == categories::psalmsPosition;
    }

    std::array<QString, categories::count> categoryName;
    std::vector<QString> bookFullName;
    std::vector<QString> bookShortName;
    std::vector<QString> bookPy; // padded to three characters
    std::vector<int> bookCategory; // kindsn 1..8
    std::vector<int> bookPosInCategory;
    std::vector<int> chapterCount;
    std::vector<int> bookFirstSN;
    QString pyIndex; // "+CSJ+CAJ+...+SP +..."
    VerseCountTable verseCount;
};
