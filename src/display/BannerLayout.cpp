/*
 * Fits the caption by measuring it at falling sizes, then derives the band and the text line from
 * the height of the last measurement.
 */
#include "display/BannerLayout.h"

#include "display/CellMetrics.h"

BannerPlacement placeBanner(const BannerStyle &style, double fontScale, const TextArea &area, CellMetrics &metrics)
{
    const int largest = 2 * style.sizeIndex + 6;
    double pointSize = largest * fontScale;
    QSizeF size = metrics.text(style.fontFamily, pointSize, style.text);
    // Size index 5 starts at 16 and may go on to 14, 12, 10, 8 and 6; index 0 starts at 6 and has
    // no smaller size to try. `n` is the size before scaling, so the lower limit does not depend
    // on fontScale.
    for (int n = largest - 2; size.width() > area.textWidth && n > 5; n -= 2) {
        pointSize = n * fontScale;
        size = metrics.text(style.fontFamily, pointSize, style.text);
    }
    const double height = size.height();

    BannerPlacement placed;
    placed.labelHeight = height;
    BannerLayer &layer = placed.layer;
    layer.shown = true;
    layer.captionWidth = size.width();
    layer.band = QRectF(0, area.displayHeight - 1.5 * height, area.displayWidth, 1.5 * height);
    layer.bandColor = style.bandColor;
    DisplayLabel &text = layer.text;
    text.caption = style.text;
    text.fontFamily = style.fontFamily;
    text.pointSize = pointSize;
    text.color = style.textColor;
    text.left = area.leftMargin;
    text.width = area.textWidth;
    text.top = area.displayHeight - 1.4 * height;
    text.height = height;
    text.visible = true;
    return placed;
}
