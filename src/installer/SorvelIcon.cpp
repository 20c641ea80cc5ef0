/*
 * Paints the icon at any size from shapes laid out on a 100 x 100 grid. The painter is scaled
 * once, so the later coordinates are grid units, and what is drawn later covers what came before:
 * tile, cross, then book.
 */
#include "installer/SorvelIcon.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace sorvelicon {

QImage draw(int size)
{
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, and the corners outside the rounded tile are never
    // painted.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // At size 44 one grid unit is 0.44 pixels.
    painter.scale(size / 100.0, size / 100.0);

    QLinearGradient tile(0, 0, 0, 100);
    tile.setColorAt(0, QColor(0x1f, 0x4e, 0x9a));
    tile.setColorAt(1, QColor(0x0b, 0x24, 0x52));
    painter.setPen(Qt::NoPen);
    painter.setBrush(tile);
    painter.drawRoundedRect(QRectF(4, 4, 92, 92), 18, 18);

    // The cross, in gold, above the book.
    painter.setBrush(QColor(0xf2, 0xc1, 0x4e));
    painter.drawRect(QRectF(46, 12, 8, 34));
    painter.drawRect(QRectF(36, 21, 28, 7));

    // The open book: a page bent towards the spine, and its mirror image.
    QPainterPath page;
    page.moveTo(49, 52);
    page.cubicTo(38, 46, 24, 46, 14, 50);
    page.lineTo(14, 82);
    page.cubicTo(24, 78, 38, 78, 49, 84);
    page.closeSubpath();
    for (const double mirror : { 1.0, -1.0 }) {
        painter.save();
        // For the second page x becomes 100 - x: the inner edge moves from 49 to 51 and the outer
        // one from 14 to 86, leaving a gap of two units as the spine.
        painter.translate(mirror > 0 ? 0 : 100, 0);
        painter.scale(mirror, 1);
        painter.setPen(Qt::NoPen);
        painter.setBrush(Qt::white);
        painter.drawPath(page);
        // Lines of text on the page.
        painter.setPen(QPen(QColor(0x9a, 0xaf, 0xd0), 2));
        for (int line = 0; line < 3; ++line) {
            // Gives lines at 58, 65 and 72, each falling 1.5 units towards the spine.
            const double y = 58 + line * 7;
            painter.drawLine(QPointF(20, y), QPointF(43, y + 1.5));
        }
        painter.restore();
    }
    return image;
}

} // namespace sorvelicon
