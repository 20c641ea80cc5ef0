#pragma once

#include <cstdint>
#include <span>
#include <vector>

class VerseTexts;

// For every UTF-16 code unit, the rows (ascending) whose text holds it and how often
// (capped at 255). A search takes its candidates from the rarest characters of its
// words, so it never looks at a verse that lacks one of them.
class CharacterIndex {
public:
    void build(const VerseTexts &texts);
    void clear();

    struct Postings {
        std::span<const std::uint16_t> rows;
        std::span<const std::uint8_t> counts;
    };
    Postings of(char16_t c) const;

private:
    std::vector<std::uint32_t> m_start; // 65,537 entries: postings of c are [m_start[c], m_start[c + 1])
    std::vector<std::uint16_t> m_rows;
    std::vector<std::uint8_t> m_counts;
};
