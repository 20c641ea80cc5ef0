#include "display/LineBreaker.h"

#include "display/Passage.h"

#include <algorithm>

namespace {

// Marks that may not begin a line and marks that may not end one, in the forms the verse
// text uses and their half-width cousins.
constexpr char16_t closingMarks[] = u"，。、；：？！」』）〉》】〕〗｝・…‥’”,.;:?!)]}";
constexpr char16_t openingMarks[] = u"「『（〈《【〔〖｛‘“([{";

bool contains(const char16_t *marks, QChar c)
{
    for (const char16_t *m = marks; *m; ++m)
        if (*m == c.unicode())
            return true;
    return false;
}

} // namespace

LineBreaker::LineBreaker(int perLine, bool rules, bool canHang)
    : m_perLine(std::max(1, perLine))
    , m_rules(rules)
    , m_canHang(canHang)
{
}

bool LineBreaker::isClosingMark(QChar c)
{
    return contains(closingMarks, c);
}

bool LineBreaker::isOpeningMark(QChar c)
{
    return contains(openingMarks, c);
}

int LineBreaker::cut(QStringView text, int p, int room) const
{
    room = std::max(room, 0);
    const int len = int(text.size());
    const int plain = std::min(room, len - p);
    if (!m_rules || p + room >= len)
        return plain;
    const int next = p + room; // the character that would start the next line

    // One closing mark hangs after the last cell (not a second one behind it).
    if (isClosingMark(text[next]) && m_canHang && (next + 1 >= len || !isClosingMark(text[next + 1])))
        return room + 1;

    int b = next;
    // The line's last character goes down with the closing marks that follow it.
    if (isClosingMark(text[b])) {
        while (b > p && isClosingMark(text[b]))
            --b;
    }
    // No opening mark stays at the line's end.
    while (b > p && isOpeningMark(text[b - 1]))
        --b;
    // A line that would give everything away (a fresh line of marks only) is cut plainly;
    // a line that already holds a number or other verses may end without a piece.
    if (b == p && room >= m_perLine)
        return plain;
    return b - p;
}

bool LineBreaker::numberGoesDown(QStringView text, int room) const
{
    return m_rules && room == 1 && !m_canHang && !text.isEmpty() && isClosingMark(text[0]);
}

int LineBreaker::countLines(const Passage &passage) const
{
    const int titleCount = std::clamp(passage.titleCount, 0, verseGroupCount);
    int lines = 0;
    for (int t = 0; t < titleCount; ++t) {
        lines += 2; // the title and the first line of verses
        int room = m_perLine - 1;
        const int verses = std::clamp(passage.titleLastIndex[t] + 1, 0, int(passage.verseText[t].size()));
        for (int k = 0; k < verses; ++k) {
            const QString &text = passage.verseText[t][k];
            if (room < 1 || numberGoesDown(text, room)) {
                ++lines;
                room = m_perLine;
            }
            --room;
            const int len = int(text.size());
            int p = 0;
            while (len - p > room) {
                p += cut(text, p, room);
                if (p < len) {
                    ++lines;
                    room = m_perLine;
                } else {
                    room = 0;
                }
            }
            room -= len - p;
        }
    }
    return lines;
}
