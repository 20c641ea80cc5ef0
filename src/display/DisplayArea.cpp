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

// Beside a letter-boxed layout: neither the background nor text.
const QColor barColor(64, 64, 64);

} // namespace

DisplayArea::DisplayArea(LabelModel &model, QWidget *parent)
    : QWidget(parent)
    , m_model(model)
{
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
    connect(&m_model, &LabelModel::changed, this, [this](const LabelChange &change) {
        if (change.kind == LabelChange::Kind::Scroll && !m_model.fixedLayerShown() && !m_painter.backgroundSeeThrough()
            && layoutBox().scale == 1.0) {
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

void DisplayArea::setLayoutSurface(QSizeF twips)
{
    if (twips == m_layoutSurface)
        return;
    m_layoutSurface = twips;
    update();
}

LetterBox DisplayArea::layoutBox() const
{
    const QSizeF own(size());
    if (m_layoutSurface.isEmpty())
        return { QRectF(QPointF(0, 0), own), 1.0 };
    const QSizeF surface(twips::toPixels(m_layoutSurface.width()), twips::toPixels(m_layoutSurface.height()));
    // The layout of this very widget (within rounding): shown as it is.
    if (std::abs(surface.width() - own.width()) < 0.5 && std::abs(surface.height() - own.height()) < 0.5)
        return { QRectF(QPointF(0, 0), own), 1.0 };
    return LetterBox::fit(surface, own);
}

QRectF DisplayArea::layoutToPixels(const QRectF &rect) const
{
    return layoutBox().toSurface(QRectF(twips::toPixels(rect.left()), twips::toPixels(rect.top()),
        twips::toPixels(rect.width()), twips::toPixels(rect.height())));
}

QPointF DisplayArea::layoutPos(QPointF pixels) const
{
    return toTwips(layoutBox().toContent(pixels));
}

void DisplayArea::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    const LetterBox box = layoutBox();
    // The bars, and the pixel rows the layout's fractional edges only partly cover.
    if (box.scale != 1.0)
        painter.fillRect(rect(), barColor);
    m_painter.paint(painter, m_model, box.target, PaintScale::uniform(box.scale), QRectF(event->rect()));
}

LabelHit DisplayArea::hitOn(LabelRef ref, QPointF pos, QPointF areaPos) const
{
    LabelHit hit { ref, pos, areaPos };
    if (const DisplayLabel *label = m_model.label(ref))
        hit.pos = pos - QPointF(label->left, label->top);
    return hit;
}

void DisplayArea::capture(QMouseEvent *event, bool doubleClick)
{
    const QPointF pos = toTwips(event->position());
    const QPointF inLayout = layoutPos(event->position());
    const LabelRef ref = m_model.hitTest(inLayout);
    if (ref.isLabel()) {
        m_capture = Capture::Label;
        m_captured = ref;
        if (doubleClick) {
            emit labelDoubleClicked(hitOn(ref, inLayout, pos), event->button());
        } else {
            if (m_model.numCount > 0 && ref.kind != LabelKind::Banner)
                showDragCursor();
            emit labelPressed(hitOn(ref, inLayout, pos), event->button());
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
    const QPointF inLayout = layoutPos(event->position());
    if (m_capture == Capture::Label && event->buttons() != Qt::NoButton) {
        emit labelMoved(hitOn(m_captured, inLayout, pos), event->buttons());
        return;
    }
    if (m_capture == Capture::Area && event->buttons() != Qt::NoButton) {
        emit areaMoved(pos, event->buttons());
        return;
    }
    const LabelRef ref = m_model.hitTest(inLayout);
    if (ref.isLabel())
        emit labelMoved(hitOn(ref, inLayout, pos), event->buttons());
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
        emit labelReleased(hitOn(m_captured, layoutPos(event->position()), pos), event->button());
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
