#pragma once

#include "display/LabelModel.h"
#include "display/TextArea.h"

#include <QColor>
#include <QString>

class CellMetrics;

// How the banner should look: its text, font, size index and colours.
struct BannerStyle {
    QString text;
    QString fontFamily;
    int sizeIndex = 0; // k: 2k + 6 points
    QColor textColor = Qt::white;
    QColor bandColor = Qt::darkBlue;
};

// Tsb, the banner's layout. The caption takes (2k + 6) x fontScale points; when it is
// wider than the text area it tries (2k + 4) x fontScale, (2k + 2) x fontScale, ... while
// the size before scaling stays above 5 points, and keeps the last size tried when none
// fits (6 points at least, overflowing the text area). The band is 1.5 label heights tall
// along the bottom edge and the full width of the display area; the text line sits 0.1
// label height below the band's top, centred in the text area's width.
// The layer comes back shown; `labelHeight` is what the text area gives up for it
// (1.5 x labelHeight above the bottom margin).
struct BannerPlacement {
    BannerLayer layer;
    double labelHeight = 0;
};

BannerPlacement placeBanner(const BannerStyle &style, double fontScale, const TextArea &area, CellMetrics &metrics);
