#pragma once

#include <QStringView>

struct Passage;

// Where a verse text is cut into line pieces on the grid of equal character cells.
//
// Plain cutting fills every line to its last cell. With the rules of Chinese typesetting
// no line starts with a closing mark (，。」 ...) and none ends with an opening mark
// (「『 ...): a single closing mark that would start a line hangs in the right margin
// after the line's last cell when the margin has room for it; otherwise the line's last
// character goes down with it. An opening mark at a line's end goes to the next line.
class LineBreaker {
public:
    // `perLine`: cells per line (at least 1); `rules`: the typesetting rules apply;
    // `canHang`: the right margin has room for one more cell.
    LineBreaker(int perLine, bool rules, bool canHang);

    static bool isClosingMark(QChar c);
    static bool isOpeningMark(QChar c);

    int perLine() const { return m_perLine; }

    // Characters of `text` from `p` that go on a line with `room` free cells, when the
    // rest does not fit (text.size() - p > room). More than `room` when the last one hangs;
    // fewer when characters go down with a closing mark or an opening mark goes down.
    int cut(QStringView text, int p, int room) const;
    // A verse number about to take the last free cell (room == 1) goes to the next line
    // instead when its text begins with a closing mark that cannot hang after it.
    bool numberGoesDown(QStringView text, int room) const;

    // Lines the passage takes laid out this way: a title line per slot and the lines of
    // its numbers and pieces, the first verse of a slot starting one cell in.
    int countLines(const Passage &passage) const;

private:
    int m_perLine;
    bool m_rules;
    bool m_canHang;
};
