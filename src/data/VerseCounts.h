#pragma once

#include <array>

// verseCount(book index 0..65, chapter index 0..149): verses of that chapter, 0 for a
// chapter the book does not have. Filled once at start-up, read-only afterwards.
class VerseCountTable {
public:
    static constexpr int books = 66;
    static constexpr int maxChapters = 150;

    int operator()(int book, int chapterIndex) const
    {
        if (book < 0 || book >= books || chapterIndex < 0 || chapterIndex >= maxChapters)
            return 0;
        return m_counts[book][chapterIndex];
    }

    void set(int book, int chapterIndex, int verses) { m_counts.at(book).at(chapterIndex) = verses; }

    // Verses of chapters 0 .. chapterIndex-1 of a book.
    int versesBefore(int book, int chapterIndex) const
    {
        int sum = 0;
        for (int c = 0; c < chapterIndex; ++c)
            sum += (*this)(book, c);
        return sum;
    }

private:
    std::array<std::array<int, maxChapters>, books> m_counts {};
};

void FillVerseCounts(VerseCountTable &verseCount);
