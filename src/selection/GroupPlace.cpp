/*
 * Walks the chapters across books and categories in a closed circle, and tells whether a place
 * exists at all. stepChapter() indexes the tables without checks, so a place of unknown origin has
 * to pass isValidPlace() first.
 */
#include "selection/GroupPlace.h"

#include "data/BookCatalogue.h"

ChapterPlace stepChapter(const BookCatalogue &catalogue, ChapterPlace place, int direction)
{
    if (direction >= 0) {
        const int book = BookCatalogue::bookOf(place.category, place.bookPos);
        if (place.chapter < catalogue.chapterCount[book] - 1)
            return { place.category, place.bookPos, place.chapter + 1 };
        if (place.bookPos < categories::bookCount[place.category] - 1)
            return { place.category, place.bookPos + 1, 0 };
        // Past the last book of the last category the remainder returns to category 0.
        return { (place.category + 1) % categories::count, 0, 0 };
    }
    if (place.chapter > 0)
        return { place.category, place.bookPos, place.chapter - 1 };
    ChapterPlace previous = place;
    if (place.bookPos > 0) {
        previous.bookPos = place.bookPos - 1;
    } else {
        // Adding count - 1 steps back without going negative: with 5 categories, 0 becomes 4.
        previous.category = (place.category + categories::count - 1) % categories::count;
        previous.bookPos = categories::bookCount[previous.category] - 1;
    }
    previous.chapter = catalogue.chapterCount[BookCatalogue::bookOf(previous.category, previous.bookPos)] - 1;
    return previous;
}

bool isValidPlace(const BookCatalogue &catalogue, ChapterPlace place)
{
    // The category is tested before it serves as an index into bookCount.
    if (place.category < 0 || place.category >= categories::count || place.bookPos < 0
        || place.bookPos >= categories::bookCount[place.category] || place.chapter < 0)
        return false;
    const int book = BookCatalogue::bookOf(place.category, place.bookPos);
    return book < catalogue.bookCount() && place.chapter < catalogue.chapterCount[book];
}
