#include "search/VerseTexts.h"

#include "data/BibleStore.h"
#include "data/Schema.h"

#include <algorithm>

// The table is read a slice at a time, so its records (every field of every verse) never
// stand in memory all at once; the buffer grows to the whole text and is trimmed.
void VerseTexts::load(BibleStore &store)
{
    clear();
    constexpr int slice = 2048;
    m_offsets.reserve(schema::verseRowCount + 1);
    m_chapter.reserve(schema::verseRowCount);
    m_verse.reserve(schema::verseRowCount);
    m_offsets.push_back(0);
    for (int first = 0; first < schema::verseRowCount; first += slice) {
        const std::vector<VerseRecord> rows = store.verses(first, std::min(slice, schema::verseRowCount - first));
        for (const VerseRecord &row : rows) {
            m_buffer += row.strjw;
            m_offsets.push_back(std::uint32_t(m_buffer.size()));
            m_chapter.push_back(std::uint8_t(row.chaptersn));
            m_verse.push_back(std::uint8_t(row.versesn));
        }
        if (int(rows.size()) < std::min(slice, schema::verseRowCount - first))
            break;
    }
    m_buffer.squeeze();
}

void VerseTexts::clear()
{
    m_buffer.clear();
    m_offsets.clear();
    m_chapter.clear();
    m_verse.clear();
}
