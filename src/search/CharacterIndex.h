#pragma once

#include <cstdint>
#include <vector>

class VerseTexts;

// For every UTF-16 code unit, the rows (ascending) whose text holds it and how often
// (capped at 255). A search takes its candidates from the rarest characters of its
// words, so it never looks at a verse that lacks one of them.
//
// The postings of all characters lie in one byte buffer, delta-coded: per row the gap to
// the previous row, doubled, plus one when the character occurs more than once, as a
// variable-length integer (seven bits a byte), then that count in one byte. Most gaps of
// the common characters fit one byte, so a posting takes about a byte instead of three.
class CharacterIndex {
public:
    void build(const VerseTexts &texts);
    void clear();

    // Walks the postings of one character in row order.
    class Cursor {
    public:
        Cursor() = default;
        Cursor(const std::uint8_t *begin, const std::uint8_t *end, int size);

        bool atEnd() const { return m_row < 0; }
        int row() const { return m_row; }
        int count() const { return m_count; }
        // Rows holding the character (all of them, not what is left).
        int size() const { return m_size; }
        void next();
        // Moves to the first row at or after `row`.
        void seek(int row)
        {
            while (!atEnd() && m_row < row)
                next();
        }

    private:
        const std::uint8_t *m_at = nullptr;
        const std::uint8_t *m_end = nullptr;
        int m_row = -1;
        int m_count = 0;
        int m_size = 0;
    };
    Cursor of(char16_t c) const;

    // Bytes the index holds.
    std::size_t bytes() const;

private:
    std::vector<std::uint32_t> m_start; // 65,537 entries: postings of c are bytes [m_start[c], m_start[c + 1])
    std::vector<std::uint16_t> m_size; // rows per character (at most 31,102)
    std::vector<std::uint8_t> m_postings;
};
