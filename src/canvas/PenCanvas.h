#pragma once

#include "canvas/PenPalette.h"
#include "canvas/StrokePreview.h"

#include <QImage>
#include <QObject>
#include <QPointF>
#include <QRect>

#include <functional>

// penbk: the pen canvas over the display area. It keeps the drawing in a persistent image
// of the display area's size, black or white, and turns pointer events into strokes:
// freehand, Shift rectangle, Ctrl circle, Alt line, and the eraser. Positions come in
// twips, like every pointer position of the display; widths are pixels.
class PenCanvas : public QObject {
    Q_OBJECT

public:
    // Kind of the current stroke, fixed at the press: the shift state (1 Shift, 2 Ctrl,
    // 4 Alt) divided by the square of the width factor. Other values draw nothing.
    enum ShapeMode { Freehand = 0, Rectangle = 1, Circle = 2, Line = 4 };

    explicit PenCanvas(QObject *parent = nullptr);

    // Follows the display area; the drawing keeps its place at the top-left corner. The
    // image keeps the largest size the canvas has had in the run, so ink beyond a display
    // that got smaller (full screen left) is there again when it grows back.
    void setSizeTwips(double width, double height);
    QSize pixelSize() const { return m_size; }
    // The whole drawing, at least pixelSize() large; the canvas shows its top-left part.
    const QImage &image() const;
    // The part the canvas shows (pixelSize()).
    QImage shownImage() const;
    const StrokePreview &preview() const { return m_preview; }

    bool shown() const { return m_shown; }
    bool erasing() const { return m_eraserFactor > 1; }
    int eraserFactor() const { return m_eraserFactor; }
    int penWidth() const { return penpalette::widths[m_widthIndex]; }
    int penWidthIndex() const { return m_widthIndex; }
    PenColour penColour() const { return m_colour; } // the checked colour item
    int penColor() const { return m_penColor; } // what a pen stroke is drawn in (OLE)
    bool canvasWhite() const { return m_white; }
    int canvasColor() const { return m_white ? 0x00FFFFFF : 0; }
    QString cursorName() const; // "red", ..., "eraser"
    bool penDown() const { return m_penDown; }

    void ToggleCanvas();
    void ClearCanvas();
    void ToggleCanvasColor(); // no question here: the command asks first
    void ToggleEraser();
    void SelectPenColor(PenColour colour);
    void SelectPenWidth(int index); // 0..5 for 1, 2, 3, 4, 8, 16 pixels

    void press(QPointF twipsPos, Qt::MouseButton button, Qt::KeyboardModifiers modifiers);
    void move(QPointF twipsPos, Qt::MouseButtons buttons);
    void release(QPointF twipsPos, Qt::MouseButton button);

signals:
    // Pixels of the image or of the preview that need painting again.
    void changed(const QRect &dirty);
    // Visibility, tool, colour, width or canvas colour: menu captions and the cursor follow.
    void stateChanged();
    // A right press: the display's pop-up menu belongs here (position in twips).
    void contextMenuRequested(QPointF twipsPos);
    // The image is in a state the second screen copies: a button was released, the canvas
    // was cleared, switched colour or was closed.
    void imageCommitted();

private:
    static QPointF toPixels(QPointF twipsPos);
    void grow() const;
    void fill();
    void drawSegment(QPointF from, QPointF to);
    void finishShape(QPointF to);
    double radiusTo(QPointF twipsPos) const;
    void setPreview(const StrokePreview &preview);
    void endStroke();
    QRect paintWith(const std::function<void(class QPainter &)> &draw, const QRectF &box, bool miterJoin = false);

    mutable QImage m_image; // made or grown on first use (grow)
    QSize m_size;
    StrokePreview m_preview;
    bool m_shown = false;
    bool m_white = false;
    int m_widthIndex = penpalette::startWidthIndex;
    PenColour m_colour = penpalette::startColour;
    int m_penColor = penpalette::entry(penpalette::startColour).ole;
    int m_savedPenColor = m_penColor;
    int m_eraserFactor = 1;

    // The stroke in progress (the press fixes mode, width and colour).
    bool m_penDown = false;
    int m_shapeMode = Freehand;
    QPointF m_anchor; // twips; for freehand the last point reached
    double m_shapeSize = 0;
    double m_drawWidth = 1;
    QColor m_drawColour;
};
