#pragma once

#include <QRectF>
#include <QSizeF>

#include <algorithm>

// A picture of `content` shown whole on `surface` at one uniform scale, centred, with
// bars where the proportions differ. Both sizes in the same unit; `target` is in the
// surface's unit, `scale` = target size / content size.
struct LetterBox {
    QRectF target;
    double scale = 1.0;

    static LetterBox fit(QSizeF content, QSizeF surface)
    {
        if (content.isEmpty() || surface.isEmpty())
            return { QRectF(QPointF(0, 0), surface), 1.0 };
        const double s = std::min(surface.width() / content.width(), surface.height() / content.height());
        const QSizeF size = content * s;
        const QPointF corner((surface.width() - size.width()) / 2, (surface.height() - size.height()) / 2);
        return { QRectF(corner, size), s };
    }

    // A point of the surface in content units (the reverse of the picture's mapping).
    QPointF toContent(QPointF surfacePoint) const { return (surfacePoint - target.topLeft()) / scale; }
    QRectF toSurface(const QRectF &content) const
    {
        return { target.topLeft() + content.topLeft() * scale, content.size() * scale };
    }
};
