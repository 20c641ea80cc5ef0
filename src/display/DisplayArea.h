#pragma once

#include "display/DisplayLabel.h"
#include "display/LabelPainter.h"

#include <QCursor>
#include <QPointF>
#include <QWidget>

#include <optional>

class LabelModel;

// Where the pointer is on a label: which label, the position inside it and in the display
// area (twips).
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

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private:
    enum class Capture { None, Label, Area };

    LabelHit hitOn(LabelRef ref, QPointF areaPos) const;
    void capture(QMouseEvent *event, bool doubleClick);
    void showDragCursor();
    void restoreCursor();

    LabelModel &m_model;
    LabelPainter m_painter;
    Capture m_capture = Capture::None;
    LabelRef m_captured;
    std::optional<QCursor> m_savedCursor;
    bool m_dragCursorShown = false;
};
