#pragma once

class BookCatalogue;

// A chapter as the selectors address it: category list index, book position in the
// category, chapter index (all from 0).
struct ChapterPlace {
    int category = 0;
    int bookPos = 0;
    int chapter = 0;

    bool operator==(const ChapterPlace &) const = default;
};

// The chapter `direction` chapters on (+1 or -1): the next chapter, else the next
// book's first chapter, else the next category's first book; after the last chapter of
// the Bible the first one again (and backwards the same way). The one next-chapter rule
// of the program: continuous reading and the timing keys walk with it.
ChapterPlace stepChapter(const BookCatalogue &catalogue, ChapterPlace place, int direction);
// The place names a chapter of the catalogue (stored places may not).
bool isValidPlace(const BookCatalogue &catalogue, ChapterPlace place);

// What a verse group shows, level by level as list indexes; -1 ends the levels given
// (a place may stop at the book or the chapter).
struct GroupPlace {
    int category = -1;
    int bookPos = -1;
    int chapter = -1;
    int first = -1;
    int last = -1;

    static GroupPlace chapterOf(ChapterPlace place) { return { place.category, place.bookPos, place.chapter }; }
    bool operator==(const GroupPlace &) const = default;
};
