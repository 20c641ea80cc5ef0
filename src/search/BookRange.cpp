/*
 * Turns the three selector indexes into a span of book numbers; the narrowest selector above zero
 * decides.
 */
#include "search/BookRange.h"

#include "data/Categories.h"

namespace {
constexpr int oldTestamentBooks = 39;
constexpr int newTestamentBooks = 27;
} // namespace

BookRange searchBookRange(int testament, int category, int book)
{
    if (category > 0) {
        // New Testament category 1 is number 6, so k is 5.
        const int k = searchCategoryNumber(testament, category) - 1;
        const int first = categories::firstBook[k];
        if (book > 0)
            return { first + book - 1, first + book - 1 };
        return { first, first + categories::bookCount[k] - 1 };
    }
    if (book > 0) {
        const int number = testament == 2 ? book + oldTestamentBooks : book;
        return { number, number };
    }
    if (testament == 2)
        return { oldTestamentBooks + 1, 66 };
    // Testament 0 gives 1..66, testament 1 gives 1..39.
    return { 1, 66 - newTestamentBooks * testament };
}
