#pragma once

#include <QColor>
#include <QLineF>
#include <QRect>
#include <QRectF>

// The outline shown while a stroke is being dragged; not part of the canvas image.
// Geometry in canvas pixels.
struct StrokePreview {
    enum class Kind { None, Line, Rectangle, Circle, Footprint };

    Kind kind = Kind::None;
    QLineF line; // Line
    QRectF rect; // Rectangle, Circle (its bounding square), Footprint
    double width = 1;
    QColor colour;

    bool visible() const { return kind != Kind::None; }
    // The pixels the outline may touch, for repainting.
    QRect bounds() const;
};
