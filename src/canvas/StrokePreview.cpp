/*
 * Turns the preview's geometry into the pixel area to repaint; a width of 3 adds ceil(1.5) + 2 = 4
 * pixels per side.
 */
#include "canvas/StrokePreview.h"

#include <cmath>

QRect StrokePreview::bounds() const
{
    if (kind == Kind::None)
        return {};
    const QRectF box = kind == Kind::Line ? QRectF(line.p1(), line.p2()).normalized() : rect.normalized();
    const double margin = std::ceil(width / 2) + 2; // half the outline plus antialiasing
    return box.adjusted(-margin, -margin, margin, margin).toAlignedRect();
}
