/*
 * Answers a search without scanning each text. find() works out which characters the words need
 * and how often, follows the index entries of the rarest one, checks the others against it, and
 * only then lets walk() test the text itself. The texts and the index are loaded together on first
 * use and dropped together by reload(). walk() works in the shared m_scratch, so two searches
 * cannot run on one object at the same time.
 */
#include "search/VerseSearch.h"

#include "data/BookCatalogue.h"

#include <algorithm>
#ifdef __GLIBC__
#include <malloc.h>
#endif
#include <cstring>

namespace {

// A required character and how often the words need it.
struct Need {
    char16_t unit;
    int count;
    CharacterIndex::Cursor postings;
};

} // namespace

VerseSearch::VerseSearch(BibleStore &store, const BookCatalogue &catalogue)
    : m_store(store)
    , m_catalogue(catalogue)
{
}

const VerseTexts &VerseSearch::texts()
{
    ensureLoaded();
    return m_texts;
}

void VerseSearch::reload()
{
    m_texts.clear();
    m_index.clear();
}

void VerseSearch::ensureLoaded()
{
    if (!m_texts.isEmpty())
        return;
    m_texts.load(m_store);
    m_index.build(m_texts);
#ifdef __GLIBC__
    // Reading and indexing freed several megabytes of small blocks; hand them back.
    malloc_trim(0);
#endif
}

std::pair<int, int> VerseSearch::rowsOf(BookRange range) const
{
    const int books = m_catalogue.bookCount();
    const int first = std::clamp(range.first, 1, books);
    const int last = std::clamp(range.last, first, books);
    const int begin = m_catalogue.bookFirstSN[first - 1] - 1;
    // bookFirstSN holds serial numbers from 1, rows count from 0. The last book has no successor
    // and ends with the texts, so these must be loaded first: a count of 0 would give an empty
    // range.
    const int end = last < books ? m_catalogue.bookFirstSN[last] - 1 : int(m_texts.count());
    return { begin, std::max(begin, end) };
}

int VerseSearch::bookOfRow(int row) const
{
    const auto &firsts = m_catalogue.bookFirstSN;
    // Finds the first book that starts after the verse; the one before it holds the row. With
    // starts 1, 11 and 21, row 10 is serial number 11, the search stops at index 2, and the book
    // is 1.
    return int(std::upper_bound(firsts.begin(), firsts.end(), row + 1) - firsts.begin()) - 1;
}

bool VerseSearch::matches(QStringView text, const QStringList &words)
{
    if (words.isEmpty())
        return false;
    QString rest = text.toString();
    for (qsizetype w = 0; w + 1 < words.size(); ++w) {
        const qsizetype at = rest.indexOf(words[w]);
        if (at < 0)
            return false;
        // The parts on both sides close up, so a later word may match across the cut: ABCD holds
        // BC and AD.
        rest.remove(at, words[w].size());
    }
    return rest.contains(words.last());
}

// The same rule as matches() without allocating: the text is cut in a scratch buffer.
bool VerseSearch::walk(QStringView text, const QStringList &words)
{
    if (words.size() == 1)
        return text.contains(words.front());
    m_scratch.assign(
        reinterpret_cast<const char16_t *>(text.data()), reinterpret_cast<const char16_t *>(text.data()) + text.size());
    qsizetype length = text.size();
    for (qsizetype w = 0; w + 1 < words.size(); ++w) {
        const QStringView rest(m_scratch.data(), length);
        const qsizetype at = rest.indexOf(words[w]);
        if (at < 0)
            return false;
        const qsizetype cut = words[w].size();
        // Only length shrinks, not the buffer. The tail may overlap its target, hence memmove:
        // with 10 characters, at 2 and cut 3, the last 5 move down.
        std::memmove(m_scratch.data() + at, m_scratch.data() + at + cut, (length - at - cut) * sizeof(char16_t));
        length -= cut;
    }
    return QStringView(m_scratch.data(), length).contains(words.last());
}

std::vector<SearchHit> VerseSearch::find(const QStringList &words, BookRange range, int limit)
{
    std::vector<SearchHit> hits;
    if (words.isEmpty() || limit <= 0)
        return hits;
    ensureLoaded();
    const auto [beginRow, endRow] = rowsOf(range);

    // Every character of every word, with how often the words need it: a verse that
    // holds fewer cannot match, whatever the cuts do.
    std::vector<Need> needs;
    bool onlySingleCharacters = true;
    for (const QString &word : words) {
        onlySingleCharacters = onlySingleCharacters && word.size() == 1;
        for (QChar c : word) {
            // For 神爱 and 神 this gives 神 twice and 爱 once.
            auto it = std::find_if(needs.begin(), needs.end(), [&](const Need &n) { return n.unit == c.unicode(); });
            if (it == needs.end())
                needs.push_back({ c.unicode(), 1, m_index.of(c.unicode()) });
            else
                ++it->count;
        }
    }
    // The shortest list leads, so the loop below visits the fewest rows.
    std::sort(
        needs.begin(), needs.end(), [](const Need &a, const Need &b) { return a.postings.size() < b.postings.size(); });
    for (Need &need : needs)
        need.postings.seek(beginRow);

    // Words of one character each are settled by the counts alone: each cut removes one
    // occurrence of its character, wherever it is.
    Need &rarest = needs.front();
    for (CharacterIndex::Cursor &p = rarest.postings; !p.atEnd(); p.next()) {
        const int row = p.row();
        if (row >= endRow)
            break;
        if (p.count() < rarest.count)
            continue;
        bool candidate = true;
        for (std::size_t n = 1; n < needs.size() && candidate; ++n) {
            CharacterIndex::Cursor &other = needs[n].postings;
            // Rows only rise in the outer loop, so these cursors move forward and are never set
            // back.
            other.seek(row);
            candidate = !other.atEnd() && other.row() == row && other.count() >= needs[n].count;
        }
        // Counts do not show order: 爱神 has the characters of 神爱 but not the word, so longer words
        // need the text.
        if (!candidate || (!onlySingleCharacters && !walk(m_texts.text(row), words)))
            continue;
        hits.push_back({ row, bookOfRow(row), m_texts.chapter(row), m_texts.verse(row) });
        if (int(hits.size()) >= limit)
            break;
    }
    return hits;
}
