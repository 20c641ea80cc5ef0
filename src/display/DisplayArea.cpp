#include "display/DisplayArea.h"

#include "display/LabelModel.h"
#include "platform/Twips.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QWheelEvent>

#include <cmath>

namespace {

QPointF toTwips(QPointF pixels)
{
    return { twips::fromPixels(pixels.x()), twips::fromPixels(pixels.y()) };
}

} // namespace

DisplayArea::DisplayArea(LabelModel &model, QWidget *parent)
    : QWidget(parent)
    , m_model(model)
{
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
    connect(&m_model, &LabelModel::changed, this, [this](const LabelChange &change) {
        if (change.kind == LabelChange::Kind::Scroll && !m_model.fixedLayerShown()
            && !m_painter.backgroundSeeThrough()) {
            // Moving the pixels is exact only by whole pixels; the layers over the display
            // (children) stay where they are.
            const double pixels = change.dyTwips / twips::perPixel();
            if (pixels == std::round(pixels) && std::abs(pixels) < height()) {
                scroll(0, int(pixels), rect());
                return;
            }
        }
        if (change.kind == LabelChange::Kind::Style) {
            // A highlight moving on repaints the verses concerned, not the display.
            const QRectF area = m_painter.restyledArea(m_model, QRectF(rect()), LabelPainter::Scale {});
            if (!area.isNull())
                update(area.toAlignedRect());
            return;
        }
        update();
    });
}

void DisplayArea::setBackgroundSeeThrough(bool on)
{
    if (on == m_painter.backgroundSeeThrough())
        return;
    m_painter.setBackgroundSeeThrough(on);
    setAttribute(Qt::WA_OpaquePaintEvent, !on);
    update();
}

void DisplayArea::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    m_painter.paint(painter, m_model, QRectF(rect()), LabelPainter::Scale {}, QRectF(event->rect()));
}

LabelHit DisplayArea::hitOn(LabelRef ref, QPointF areaPos) const
{
    LabelHit hit { ref, areaPos, areaPos };
    if (const DisplayLabel *label = m_model.label(ref))
        hit.pos = areaPos - QPointF(label->left, label->top);
    return hit;
}

void DisplayArea::capture(QMouseEvent *event, bool doubleClick)
{
    const QPointF pos = toTwips(event->position());
    const LabelRef ref = m_model.hitTest(pos);
    if (ref.isLabel()) {
        m_capture = Capture::Label;
        m_captured = ref;
        if (doubleClick) {
            emit labelDoubleClicked(hitOn(ref, pos), event->button());
        } else {
            if (m_model.numCount > 0)
                showDragCursor();
            emit labelPressed(hitOn(ref, pos), event->button());
        }
    } else {
        m_capture = Capture::Area;
        if (doubleClick)
            emit areaDoubleClicked(pos, event->button());
        else
            emit areaPressed(pos, event->button());
    }
}

void DisplayArea::mousePressEvent(QMouseEvent *event)
{
    capture(event, false);
}

void DisplayArea::mouseDoubleClickEvent(QMouseEvent *event)
{
    capture(event, true);
}

void DisplayArea::mouseMoveEvent(QMouseEvent *event)
{
    const QPointF pos = toTwips(event->position());
    if (m_capture == Capture::Label && event->buttons() != Qt::NoButton) {
        emit labelMoved(hitOn(m_captured, pos), event->buttons());
        return;
    }
    if (m_capture == Capture::Area && event->buttons() != Qt::NoButton) {
        emit areaMoved(pos, event->buttons());
        return;
    }
    const LabelRef ref = m_model.hitTest(pos);
    if (ref.isLabel())
        emit labelMoved(hitOn(ref, pos), event->buttons());
    else
        emit areaMoved(pos, event->buttons());
}

void DisplayArea::mouseReleaseEvent(QMouseEvent *event)
{
    const QPointF pos = toTwips(event->position());
    const Capture captured = m_capture;
    if (event->buttons() == Qt::NoButton)
        m_capture = Capture::None;
    if (captured == Capture::Label) {
        restoreCursor();
        emit labelReleased(hitOn(m_captured, pos), event->button());
    } else {
        emit areaReleased(pos, event->button());
    }
}

void DisplayArea::wheelEvent(QWheelEvent *event)
{
    const int delta = event->angleDelta().y();
    if (delta != 0)
        emit wheelTurned(delta);
    event->accept();
}

void DisplayArea::showDragCursor()
{
    if (m_dragCursorShown)
        return;
    m_savedCursor = testAttribute(Qt::WA_SetCursor) ? std::optional<QCursor>(cursor()) : std::nullopt;
    setCursor(Qt::SizeAllCursor);
    m_dragCursorShown = true;
}

void DisplayArea::restoreCursor()
{
    if (!m_dragCursorShown)
        return;
    if (m_savedCursor)
        setCursor(*m_savedCursor);
    else
        unsetCursor();
    m_savedCursor.reset();
    m_dragCursorShown = false;
}
