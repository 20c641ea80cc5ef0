#pragma once

#include "selection/GroupPlace.h"

#include <QDateTime>
#include <QString>

class BookCatalogue;
class Script;

// A chapter of the Bible as the selectors address it.
using ReadingPlace = ChapterPlace;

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
