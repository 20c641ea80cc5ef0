/*
 * Collects each character's rows as a compressed byte stream, joins the streams into one buffer
 * and hands out cursors that decode it step by step. The writing in build() and the reading in
 * Cursor::next() must change together. A cursor points into the buffer, so it must not be used
 * after the index is built again or cleared.
 */
#include "search/CharacterIndex.h"

#include "search/VerseTexts.h"

#include <algorithm>

namespace {

constexpr std::size_t codeUnits = 0x10000;

void putVarint(std::vector<std::uint8_t> &out, std::uint32_t value)
{
    // The low seven bits go first and the high bit says more follow: 300 becomes 0xAC, 0x02.
    while (value >= 0x80) {
        out.push_back(std::uint8_t(value | 0x80));
        value >>= 7;
    }
    out.push_back(std::uint8_t(value));
}

} // namespace

void CharacterIndex::build(const VerseTexts &texts)
{
    clear();
    // Per character the postings in the order the rows come, then laid out one after the
    // other. Rows fit 16 bits: the verse table has 31,102 rows.
    std::vector<std::vector<std::uint8_t>> streams(codeUnits);
    std::vector<std::int32_t> lastRow(codeUnits, -1);
    std::vector<std::uint16_t> counts(codeUnits, 0);
    m_size.assign(codeUnits, 0);
    std::vector<std::int32_t> previous(codeUnits, -1); // row of the posting before the current one
    auto post = [&](char16_t u) {
        const std::uint32_t gap = std::uint32_t(lastRow[u] - previous[u]);
        const std::uint8_t count = std::uint8_t(std::min<std::uint16_t>(counts[u], 255));
        // A character first met in row 4, three times, has gap 4 - (-1) = 5, so 11 is written,
        // then the count 3.
        putVarint(streams[u], gap * 2 + (count > 1 ? 1 : 0));
        if (count > 1)
            streams[u].push_back(count);
        previous[u] = lastRow[u];
    };
    std::vector<char16_t> seen;
    for (int row = 0; row < texts.count(); ++row) {
        seen.clear();
        for (QChar c : texts.text(row)) {
            const char16_t u = c.unicode();
            // The count restarts at the first occurrence in a row, which saves clearing all
            // counters for every row.
            if (lastRow[u] != row) {
                lastRow[u] = row;
                counts[u] = 0;
                ++m_size[u];
                seen.push_back(u);
            }
            ++counts[u];
        }
        // Posted only after the whole row is read, when the counts are final.
        for (char16_t u : seen)
            post(u);
    }
    // The extra entry gives the last code unit an end as well.
    m_start.assign(codeUnits + 1, 0);
    std::size_t total = 0;
    for (const auto &stream : streams)
        total += stream.size();
    m_postings.reserve(total);
    for (std::size_t u = 0; u < codeUnits; ++u) {
        m_start[u] = std::uint32_t(m_postings.size());
        m_postings.insert(m_postings.end(), streams[u].begin(), streams[u].end());
    }
    m_start[codeUnits] = std::uint32_t(m_postings.size());
}

void CharacterIndex::clear()
{
    m_start = {};
    m_size = {};
    m_postings = {};
}

CharacterIndex::Cursor CharacterIndex::of(char16_t c) const
{
    if (m_start.empty())
        return {};
    return Cursor(m_postings.data() + m_start[c], m_postings.data() + m_start[std::size_t(c) + 1], m_size[c]);
}

std::size_t CharacterIndex::bytes() const
{
    return m_start.size() * sizeof(std::uint32_t) + m_size.size() * sizeof(std::uint16_t) + m_postings.size();
}

CharacterIndex::Cursor::Cursor(const std::uint8_t *begin, const std::uint8_t *end, int size)
    : m_at(begin)
    , m_end(end)
    , m_size(size)
{
    // Reads the first posting at once, so a new cursor already stands on its first row, or at the
    // end if there is none.
    next();
}

void CharacterIndex::Cursor::next()
{
    if (m_at == m_end) {
        m_row = -1;
        return;
    }
    std::uint32_t value = 0;
    int shift = 0;
    while (m_at != m_end) {
        const std::uint8_t byte = *m_at++;
        value |= std::uint32_t(byte & 0x7f) << shift;
        shift += 7;
        if (!(byte & 0x80))
            break;
    }
    m_row += int(value >> 1); // the first gap counts from row -1
    m_count = 1;
    if ((value & 1) && m_at != m_end)
        m_count = *m_at++;
}
