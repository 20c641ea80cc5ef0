/*
 * Draws one key of the on-screen keyboard as an image, either up or held down. The picture is
 * built in layers, black ground, skirt, shaded face and legend, and apart from the legend's
 * minimum size all measures are fractions of the key's size, so it scales with the key rectangle.
 */
#include "KeyPictures.h"

#include "keyboard/KeyLayout.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace keypictures {

QImage draw(const KeyCap &key, bool pressed)
{
    const QSize size(qRound(key.rect.width() * pixelsPerTwip), qRound(key.rect.height() * pixelsPerTwip));
    QImage image(size, QImage::Format_RGB32);
    // A new QImage holds undefined pixels; the black stays visible in the margin and around the
    // rounded corners.
    image.fill(Qt::black);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);

    const qreal margin = size.height() * 0.06;
    const QRectF cap = QRectF(QPointF(0, 0), QSizeF(size)).adjusted(margin, margin, -margin, -margin);
    const qreal radius = size.height() * 0.12;
    // The skirt of the cap, then its top, which sits lower when the key is down.
    QPainterPath skirt;
    skirt.addRoundedRect(cap, radius, radius);
    painter.fillPath(skirt, pressed ? QColor(120, 60, 0) : QColor(70, 70, 78));
    const qreal inset = size.height() * 0.1;
    // Both states take twice the inset off the height, so the face only moves. On a picture 50
    // pixels high it spans 5.5 to 39.5 when up and 10 to 44 when down.
    const QRectF top = pressed ? cap.adjusted(inset, inset * 1.4, -inset, -inset * 0.6)
                               : cap.adjusted(inset, inset * 0.5, -inset, -inset * 1.5);
    QLinearGradient shade(top.topLeft(), top.bottomLeft());
    shade.setColorAt(0, pressed ? QColor(255, 214, 120) : QColor(236, 236, 240));
    shade.setColorAt(1, pressed ? QColor(240, 160, 40) : QColor(190, 190, 200));
    QPainterPath face;
    face.addRoundedRect(top, radius * 0.8, radius * 0.8);
    painter.fillPath(face, shade);

    if (!key.legend.isEmpty()) {
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setBold(true);
        // Single characters large, words smaller so that "Shift" or "Caps" fit.
        const qreal side = std::min(top.width(), top.height());
        // A face 34 pixels across gives 21 pixels for one character and 12 for a word. The floor
        // of 6 keeps tiny keys at a valid font size.
        font.setPixelSize(qMax(6, qRound(key.legend.size() == 1 ? side * 0.62 : side * 0.36)));
        painter.setFont(font);
        painter.setPen(pressed ? QColor(80, 30, 0) : QColor(30, 30, 36));
        painter.drawText(top, Qt::AlignCenter, key.legend);
    }
    return image;
}

} // namespace keypictures
