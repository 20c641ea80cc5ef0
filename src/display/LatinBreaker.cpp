#include "display/LatinBreaker.h"

#include <QTextBoundaryFinder>

#include <algorithm>

namespace {

// The text's words, each with the spaces that follow it.
struct Word {
    int start = 0;
    int end = 0; // without the spaces
    int next = 0; // with them
};

std::vector<Word> wordsOf(const QString &text)
{
    std::vector<Word> words;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Line, text);
    int start = 0;
    while (start < text.size()) {
        int next = int(finder.toNextBoundary());
        if (next <= start)
            next = int(text.size());
        int end = next;
        while (end > start && text[end - 1].isSpace())
            --end;
        words.push_back({ start, end, next });
        start = next;
    }
    return words;
}

} // namespace

LatinBreaker::LatinBreaker(double lineWidth, Measure measure)
    : m_lineWidth(std::max(lineWidth, 1.0))
    , m_measure(std::move(measure))
{
}

std::vector<LatinBreaker::Piece> LatinBreaker::cut(const QString &text, double firstRoom) const
{
    std::vector<Piece> pieces;
    double room = std::min(firstRoom, m_lineWidth);
    Piece piece;
    double used = 0; // width of the line so far, spaces after its last word included
    auto closeLine = [&](int nextStart) {
        if (piece.length > 0)
            piece.width = m_measure(QStringView(text).mid(piece.start, piece.length));
        pieces.push_back(piece);
        piece = Piece { nextStart, 0, 0 };
        used = 0;
        room = m_lineWidth;
    };

    for (const Word &word : wordsOf(text)) {
        const double wordWidth
            = word.end > word.start ? m_measure(QStringView(text).mid(word.start, word.end - word.start)) : 0;
        if (piece.length > 0 || used > 0) {
            if (used + wordWidth > room)
                closeLine(word.start);
        } else if (wordWidth > room && room < m_lineWidth) {
            // Not even the first word fits after what stands on the line: a new line.
            closeLine(word.start);
        }
        int start = word.start;
        double width = wordWidth;
        // A word wider than a whole line is cut where the line is full.
        while (width > room && piece.length == 0) {
            int fits = 1;
            while (start + fits < word.end && m_measure(QStringView(text).mid(start, fits + 1)) <= room)
                ++fits;
            piece.start = start;
            piece.length = fits;
            start += fits;
            closeLine(start);
            width = start < word.end ? m_measure(QStringView(text).mid(start, word.end - start)) : 0;
        }
        if (start < word.end || piece.length > 0) {
            if (piece.length == 0)
                piece.start = start;
            piece.length = word.end - piece.start;
        } else {
            piece.start = word.next;
        }
        const double withSpaces
            = word.next > word.end ? m_measure(QStringView(text).mid(start, word.next - start)) : width;
        used += std::max(withSpaces, width);
    }
    if (piece.length > 0 || pieces.empty())
        closeLine(int(text.size()));
    return pieces;
}
