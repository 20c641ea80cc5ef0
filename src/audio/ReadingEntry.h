#pragma once

#include <QDateTime>
#include <QString>

class BookCatalogue;
class Script;

// A chapter as the selectors address it: category list index, book position in the
// category, chapter index (all from 0).
struct ReadingPlace {
    int category = 0;
    int bookPos = 0;
    int chapter = 0;

    bool operator==(const ReadingPlace &) const = default;
};

// The chapter after `place`: the next chapter, the next book, the next category, and
// after the last chapter of the Bible the first one again.
ReadingPlace nextChapter(const BookCatalogue &catalogue, ReadingPlace place);
// The place names a chapter of the catalogue (stored entries may not).
bool isValidPlace(const BookCatalogue &catalogue, ReadingPlace place);

// A place where continuous reading stopped, with the captions the reading menu shows.
struct ReadingEntry {
    ReadingPlace place; // readgp, readbook, readz
    QString readStr; // 创世记1章
    QString readTime; // 9点5分：
    QString readDate; // 3月14日

    // The entry for a reading that stopped at `place` at `when` (RecordReading).
    static ReadingEntry record(
        const BookCatalogue &catalogue, ReadingPlace place, const QDateTime &when, const Script &script);
    // "3月14日9点5分：创世记1章": the entry's item in the reading menu.
    QString caption() const { return readDate + readTime + readStr; }
};
