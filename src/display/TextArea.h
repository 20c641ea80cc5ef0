#pragma once

#include <QtGlobal>

// The display area and the text area inside it, in twips.
struct TextArea {
    double displayWidth = 6400; // Picturebk
    double displayHeight = 4800;
    double innerWidth = 6400; // Picturebk without its border
    double innerHeight = 4800;
    double topMargin = 0;
    double bottomMargin = 0;
    double leftMargin = 0;
    double rightMargin = 0;
    double textWidth = 6400;
    double textHeight = 4800;
};

struct MarginPercentages {
    int up = 0;
    int down = 0;
    int left = 0;
    int right = 0;
};

// Margins from the stored percentages; the banner, when shown, reserves 1.5 times its
// height above the bottom margin.
inline void computeMargins(TextArea &area, const MarginPercentages &pct, double bannerHeight, bool bannerShown)
{
    const double h = area.displayHeight;
    const double w = area.displayWidth;
    area.topMargin = h * pct.up / 100.0;
    area.bottomMargin = bannerHeight * 1.5 * (bannerShown ? 1 : 0) + h * pct.down / 100.0;
    area.leftMargin = w * pct.left / 100.0;
    area.rightMargin = double(qRound(pct.right / 100.0 * w));
    area.textWidth = area.innerWidth - (area.leftMargin + area.rightMargin);
    area.textHeight = double(qRound(area.innerHeight - (area.topMargin + area.bottomMargin)));
}
