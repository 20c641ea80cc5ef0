#include "search/CharacterIndex.h"

#include "search/VerseTexts.h"

namespace {
constexpr std::size_t codeUnits = 0x10000;
}

void CharacterIndex::build(const VerseTexts &texts)
{
    clear();
    // Rows fit 16 bits: the verse table has 31,102 rows.
    m_start.assign(codeUnits + 1, 0);
    std::vector<std::uint32_t> seenInRow(codeUnits, 0); // row + 1 of the last row counted
    for (int row = 0; row < texts.count(); ++row) {
        for (QChar c : texts.text(row)) {
            const char16_t u = c.unicode();
            if (seenInRow[u] != std::uint32_t(row + 1)) {
                seenInRow[u] = std::uint32_t(row + 1);
                ++m_start[u + 1];
            }
        }
    }
    for (std::size_t u = 0; u < codeUnits; ++u)
        m_start[u + 1] += m_start[u];
    m_rows.resize(m_start[codeUnits]);
    m_counts.resize(m_start[codeUnits]);

    std::vector<std::uint32_t> next(m_start.begin(), m_start.end() - 1);
    std::vector<std::uint32_t> current(codeUnits, 0); // posting of the row being filled
    std::fill(seenInRow.begin(), seenInRow.end(), 0);
    for (int row = 0; row < texts.count(); ++row) {
        for (QChar c : texts.text(row)) {
            const char16_t u = c.unicode();
            if (seenInRow[u] != std::uint32_t(row + 1)) {
                seenInRow[u] = std::uint32_t(row + 1);
                current[u] = next[u]++;
                m_rows[current[u]] = std::uint16_t(row);
                m_counts[current[u]] = 1;
            } else if (m_counts[current[u]] < 255) {
                ++m_counts[current[u]];
            }
        }
    }
}

void CharacterIndex::clear()
{
    m_start.clear();
    m_rows.clear();
    m_counts.clear();
}

CharacterIndex::Postings CharacterIndex::of(char16_t c) const
{
    if (m_start.empty())
        return {};
    const std::uint32_t begin = m_start[c];
    const std::uint32_t end = m_start[std::size_t(c) + 1];
    return { std::span<const std::uint16_t>(m_rows.data() + begin, end - begin),
        std::span<const std::uint8_t>(m_counts.data() + begin, end - begin) };
}
