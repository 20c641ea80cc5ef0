/*
 * Paints pointer pictures as vector shapes on a transparent square. Both public functions take a
 * blank picture, move the painter's origin to the hot spot and turn it, then draw their shape
 * lying along the x axis with its working end at (0, 0). The hot spot and size come from the pen
 * palette header.
 */
#include "CursorPictures.h"

#include "canvas/PenPalette.h"

#include <QPainter>
#include <QPainterPath>

namespace {

QImage blank()
{
    QImage picture(penpalette::cursorSize, penpalette::cursorSize, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    return picture;
}

// Drawn along +x from the tip, then turned to point down to the left.
void drawOutlined(QPainter &painter, const QPainterPath &path, const QColor &fill)
{
    painter.setBrush(Qt::NoBrush);
    // The white stroke reaches 1.75 pixels beyond the edge and the black one drawn over it 0.7,
    // which leaves about one pixel of white outside.
    painter.setPen(QPen(Qt::white, 3.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPath(path); // a light halo keeps the picture visible on the black canvas
    painter.setBrush(fill);
    painter.setPen(QPen(Qt::black, 1.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPath(path);
}

void turnToTip(QPainter &painter)
{
    painter.setRenderHint(QPainter::Antialiasing);
    // The half pixel aims at the centre of the hot spot pixel. Moving before turning keeps (0, 0)
    // on that spot, while a point at (36, 0) lands about 25 pixels right and 25 up.
    painter.translate(penpalette::cursorHotX + 0.5, penpalette::cursorHotY + 0.5);
    painter.rotate(-45);
}

} // namespace

QImage penCursorPicture(const QColor &colour)
{
    QImage picture = blank();
    QPainter painter(&picture);
    turnToTip(painter);
    QPainterPath body;
    body.moveTo(0, 0);
    body.lineTo(9, -4);
    body.lineTo(36, -4);
    body.lineTo(36, 4);
    body.lineTo(9, 4);
    body.closeSubpath();
    drawOutlined(painter, body, colour);
    // The sharpened wood between the coloured lead and the body.
    QPainterPath wood;
    wood.moveTo(3.2, -1.4);
    wood.lineTo(9, -4);
    wood.lineTo(9, 4);
    wood.lineTo(3.2, 1.4);
    wood.closeSubpath();
    painter.setPen(QPen(Qt::black, 1.0));
    painter.setBrush(QColor(0xE8, 0xC8, 0x90));
    painter.drawPath(wood);
    return picture;
}

QImage eraserCursorPicture()
{
    QImage picture = blank();
    QPainter painter(&picture);
    turnToTip(painter);
    QPainterPath rubber;
    rubber.addRect(0, -6, 14, 12);
    drawOutlined(painter, rubber, QColor(0xFF, 0xC0, 0xC0));
    QPainterPath sleeve;
    sleeve.addRect(14, -6, 20, 12);
    // Drawn second so that its outline covers the rubber's edge at x = 14, where the two meet.
    drawOutlined(painter, sleeve, QColor(0x40, 0x60, 0xC0));
    return picture;
}
