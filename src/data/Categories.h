#pragma once

#include <array>

// The eight book categories in list order (list position 0..7 = kindsn 1..8). Their
// names are program texts (see FixedTexts); the counts and first books are fixed.
namespace categories {

constexpr int count = 8;
constexpr std::array<int, count> bookCount = { 5, 12, 5, 5, 12, 5, 13, 9 };
constexpr std::array<int, count> firstBook = { 1, 6, 18, 23, 28, 40, 45, 58 }; // book numbers, from 1

// List position of the category holding a book index (0..65).
constexpr int ofBook(int bookIndex)
{
    int category = 0;
    for (int k = 0; k < count; ++k) {
        if (bookIndex + 1 >= firstBook[k])
            category = k;
    }
    return category;
}

constexpr int psalmsCategory = 2;
constexpr int psalmsPosition = 1;

} // namespace categories
