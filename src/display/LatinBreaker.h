#pragma once

#include <QString>
#include <QStringView>

#include <functional>
#include <vector>

// Where a text in a Latin script is cut into line pieces: at the line-break
// opportunities Qt's text boundary finder gives (after spaces and hyphens), never inside
// a word unless the word alone is wider than a whole line. Widths are twips.
class LatinBreaker {
public:
    // Width of a piece of text in the Latin font, in twips.
    using Measure = std::function<double(QStringView)>;

    struct Piece {
        int start = 0;
        int length = 0; // 0: nothing of the text fits on that line
        double width = 0; // the piece's own width, trailing spaces left out
    };

    LatinBreaker(double lineWidth, Measure measure);

    // The pieces of `text`, one per line: the first line has `firstRoom` free, every
    // following one the whole line width. Spaces at a cut are dropped.
    std::vector<Piece> cut(const QString &text, double firstRoom) const;

private:
    double m_lineWidth;
    Measure m_measure;
};
