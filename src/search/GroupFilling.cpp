/*
 * Turns verse references and search hits into selections of the verse groups, translating the
 * search side's numbering into selector positions.
 */
#include "search/GroupFilling.h"

#include "data/BookCatalogue.h"
#include "selection/VerseGroups.h"

void showReferenceInGroup(VerseGroups &groups, const BookCatalogue &catalogue, int g, const VerseReference &reference)
{
    // Chapter and verse become zero-based, and the last value is a distance: 3:16-18 gives 2, 15,
    // 2.
    groups.select(g,
        { catalogue.bookCategory[reference.book] - 1, catalogue.bookPosInCategory[reference.book],
            reference.chapter - 1, reference.first - 1, reference.last - reference.first });
}

void showCollectedVerses(VerseGroups &groups, const BookCatalogue &catalogue, const std::vector<SearchHit> &verses)
{
    // Returning before hideAll keeps the current display when nothing was collected.
    if (verses.empty())
        return;
    groups.hideAll();
    for (int i = 0; i < int(verses.size()) && i < verseGroupCount; ++i) {
        const SearchHit &verse = verses[i];
        showReferenceInGroup(groups, catalogue, i, { verse.book, verse.chapter, verse.verse, verse.verse });
        groups.setShown(i, true);
    }
}
