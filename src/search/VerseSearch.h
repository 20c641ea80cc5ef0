#pragma once

#include "search/BookRange.h"
#include "search/CharacterIndex.h"
#include "search/SearchWords.h"
#include "search/VerseTexts.h"

#include <QStringList>

#include <vector>

class BibleStore;
class BookCatalogue;

// One verse found by a search.
struct SearchHit {
    int row = 0; // serial number - 1
    int book = 0; // book index 0..65
    int chapter = 0; // from 1
    int verse = 0; // from 1

    bool operator==(const SearchHit &) const = default;
};

// Finds the verses that hold all the words of a search. The rule: the words are taken
// longest first; each word but the last must occur, and its first occurrence is cut
// out before the next word is sought; the last word must occur in what is left. So a
// repeated word must occur as often as it was typed, and a short word inside a longer
// one needs an occurrence of its own.
//
// The texts of the run's verse table are read on the first search, not at start-up.
class VerseSearch {
public:
    VerseSearch(BibleStore &store, const BookCatalogue &catalogue);

    // `words` as parseSearchWords() returns them. Hits in table order, at most `limit`.
    std::vector<SearchHit> find(const QStringList &words, BookRange range, int limit = search::maxHits);

    // The rule above applied to one text.
    static bool matches(QStringView text, const QStringList &words);

    bool isLoaded() const { return !m_texts.isEmpty(); }
    const VerseTexts &texts();
    // Reads the texts again on the next search (after the verse table was rewritten).
    void reload();

    // Rows [begin, end) of a book range.
    std::pair<int, int> rowsOf(BookRange range) const;
    int bookOfRow(int row) const;

private:
    void ensureLoaded();
    bool walk(QStringView text, const QStringList &words);

    BibleStore &m_store;
    const BookCatalogue &m_catalogue;
    VerseTexts m_texts;
    CharacterIndex m_index;
    std::vector<char16_t> m_scratch;
};
