#pragma once

// The books a search walks: book numbers first..last (1 = Genesis, 66 = Revelation).
struct BookRange {
    int first = 1;
    int last = 66;

    bool operator==(const BookRange &) const = default;
};

// The range chosen by the three scope selectors: testament index (全部, 旧约, 新约),
// category index (0 = all of the testament) and book index (0 = all of the category).
BookRange searchBookRange(int testament, int category, int book);

// Category number (kindsn 1..8) of a category-selector index above 0.
inline int searchCategoryNumber(int testament, int category)
{
    return testament == 2 ? category + 5 : category;
}
