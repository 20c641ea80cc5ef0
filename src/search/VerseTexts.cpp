#include "search/VerseTexts.h"

#include "data/BibleStore.h"
#include "data/Schema.h"

void VerseTexts::load(BibleStore &store)
{
    clear();
    const std::vector<VerseRecord> rows = store.verses(0, schema::verseRowCount);
    qsizetype length = 0;
    for (const VerseRecord &row : rows)
        length += row.strjw.size();
    m_buffer.reserve(length);
    m_offsets.reserve(rows.size() + 1);
    m_chapter.reserve(rows.size());
    m_verse.reserve(rows.size());
    m_offsets.push_back(0);
    for (const VerseRecord &row : rows) {
        m_buffer += row.strjw;
        m_offsets.push_back(std::uint32_t(m_buffer.size()));
        m_chapter.push_back(std::uint8_t(row.chaptersn));
        m_verse.push_back(std::uint8_t(row.versesn));
    }
}

void VerseTexts::clear()
{
    m_buffer.clear();
    m_offsets.clear();
    m_chapter.clear();
    m_verse.clear();
}
