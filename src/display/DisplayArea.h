#pragma once

#include "display/DisplayLabel.h"
#include "display/LabelPainter.h"
#include "display/LetterBox.h"

#include <QCursor>
#include <QImage>
#include <QPointF>
#include <QWidget>

#include <optional>

class LabelModel;
class QPainter;
struct LabelChange;

// Where the pointer is on a label: which label, the position inside it (twips of the
// layout) and in the display area (twips of the widget, for the panels along its edges).
struct LabelHit {
    LabelRef label;
    QPointF pos;
    QPointF areaPos;
};
Q_DECLARE_METATYPE(LabelHit)

// Picturebk: paints the label model and turns the pointer into label and area events.
// While a button is held, events go to the label or area that was pressed, with positions
// relative to where that label now is, so a dragged label keeps the pressed point under
// the pointer. What the events mean is decided by whoever listens.
class DisplayArea : public QWidget {
    Q_OBJECT

public:
    explicit DisplayArea(LabelModel &model, QWidget *parent = nullptr);

    LabelModel &model() { return m_model; }
    // Transparent window mode: the background colour becomes see-through.
    void setBackgroundSeeThrough(bool on);

    // The size (twips) the passage is laid out for. When its proportions differ from the
    // widget's (the mirror's layout), the layout is shown whole at one uniform scale,
    // centred, with bars beside it; pointer positions over it are mapped back.
    void setLayoutSurface(QSizeF twips);
    // Where the layout stands in the widget (pixels) and its scale.
    LetterBox layoutBox() const;
    // A rectangle of the layout (twips) in the widget's pixels.
    QRectF layoutToPixels(const QRectF &twips) const;

    // A surface of the same size, pixel ratio and layout box (a mirror on a screen like
    // this one) copies this display's picture instead of painting the passage again. While
    // one does, the display keeps its picture between paints, and a change paints only the
    // labels it touched there. `frameFor` brings the picture up to date and returns it,
    // or null (and the picture is let go) when the surface does not match.
    const QImage *frameFor(QSize size, qreal pixelRatio, const LetterBox &box);
    bool sharesFrameWith(QSize size, qreal pixelRatio, const LetterBox &box) const;
    void releaseFrame();
    // Draws the widget-coordinate `area` of such a picture.
    static void drawFrame(QPainter &painter, const QImage &frame, const QRect &area);

signals:
    void labelPressed(const LabelHit &hit, Qt::MouseButton button);
    void labelMoved(const LabelHit &hit, Qt::MouseButtons buttons);
    void labelReleased(const LabelHit &hit, Qt::MouseButton button);
    void labelDoubleClicked(const LabelHit &hit, Qt::MouseButton button);
    void areaPressed(QPointF pos, Qt::MouseButton button);
    void areaMoved(QPointF pos, Qt::MouseButtons buttons);
    void areaReleased(QPointF pos, Qt::MouseButton button);
    void areaDoubleClicked(QPointF pos, Qt::MouseButton button);
    void wheelTurned(int delta);
    // Pixels of the shared picture that changed (widget coordinates).
    void frameChanged(const QRect &area);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private:
    enum class Capture { None, Label, Area };

    void modelChanged(const LabelChange &change);
    // A picture behind or a layer over the passage (banner, pen canvas) repaints the whole
    // surface on every scroll step anyway: then each surface paints on its own.
    bool shareable() const;
    bool framed() const { return m_frameWanted && shareable(); }
    bool matches(QSize size, qreal pixelRatio, const LetterBox &box) const;
    void markStale(const QRect &area);
    void shiftFrame(int dy);
    void refreshFrame();
    LabelHit hitOn(LabelRef ref, QPointF pos, QPointF areaPos) const;
    QPointF layoutPos(QPointF pixels) const;
    void capture(QMouseEvent *event, bool doubleClick);
    void showDragCursor();
    void restoreCursor();

    LabelModel &m_model;
    LabelPainter m_painter;
    QSizeF m_layoutSurface; // empty: the widget's own size
    Capture m_capture = Capture::None;
    LabelRef m_captured;
    std::optional<QCursor> m_savedCursor;
    bool m_dragCursorShown = false;
    bool m_frameWanted = false;
    QImage m_frame; // the picture a mirror shares; null while none does
    QRect m_stale; // around the pixels of m_frame to paint again
    LetterBox m_frameBox;
};
