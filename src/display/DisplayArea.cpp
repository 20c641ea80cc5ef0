/*
 * Shows the label model in a widget and turns mouse input into signals about labels or the bare
 * area. Model changes are handled as cheaply as they allow: by moving pixels, by repainting the
 * area that differs, or by a full update. While a picture is kept for sharing, painting goes into
 * that image first and the widget copies from it; stale areas are collected and painted at the
 * next refresh. Layout positions pass through the letter box in both directions, so painting and
 * hit testing agree.
 */
#include "display/DisplayArea.h"

#include "display/LabelModel.h"
#include "platform/Twips.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QWheelEvent>

#include <cmath>
#include <cstring>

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
    // Without tracking, Qt reports moves only while a button is down, and the hover branch of
    // mouseMoveEvent() would not run.
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
    connect(&m_model, &LabelModel::changed, this, &DisplayArea::modelChanged);
    connect(&m_model, &LabelModel::upcoming, this, [this](const LabelModel &next) { m_painter.prepare(next); });
}

void DisplayArea::modelChanged(const LabelChange &change)
{
    // A fixed layer or a background seen through must stay put while the text moves, and a scaled
    // layout would not move by the same pixels. Such scrolls fall through to the repaints below.
    if (change.kind == LabelChange::Kind::Scroll && !m_model.fixedLayerShown() && !m_painter.backgroundSeeThrough()
        && layoutBox().scale == 1.0) {
        // Moving the pixels is exact only by whole pixels; the layers over the display
        // (children) stay where they are.
        const double pixels = change.dyTwips / twips::perPixel();
        if (pixels == std::round(pixels) && std::abs(pixels) < height()) {
            // shiftFrame() tells the painter about the move itself, so movePainted() is called
            // here only when no picture is kept.
            if (framed())
                shiftFrame(int(pixels));
            else
                m_painter.movePainted(pixels);
            scroll(0, int(pixels), rect());
            return;
        }
    }
    if (framed()) {
        // The picture is kept: only what looks different is painted again.
        const LetterBox box = layoutBox();
        const QRect area = m_painter.changedArea(m_model, box.target, PaintScale::uniform(box.scale));
        if (!area.isEmpty()) {
            markStale(area);
            update(area);
        }
        return;
    }
    if (change.kind == LabelChange::Kind::Style) {
        // A highlight moving on repaints the verses concerned, not the display.
        const QRectF area = m_painter.restyledArea(m_model, QRectF(rect()), LabelPainter::Scale {});
        if (!area.isNull())
            update(area.toAlignedRect());
        return;
    }
    update();
}

void DisplayArea::setBackgroundSeeThrough(bool on)
{
    if (on == m_painter.backgroundSeeThrough())
        return;
    m_painter.setBackgroundSeeThrough(on);
    // A see-through widget no longer fills all its pixels, so Qt has to prepare what lies behind
    // it.
    setAttribute(Qt::WA_OpaquePaintEvent, !on);
    markStale(rect());
    update();
}

void DisplayArea::setLayoutSurface(QSizeF twips)
{
    if (twips == m_layoutSurface)
        return;
    m_layoutSurface = twips;
    markStale(rect());
    update();
}

LetterBox DisplayArea::layoutBox() const
{
    // With no layout surface set, or one within half a pixel of the widget's size, the scale is
    // exactly 1.0. modelChanged() and the painting code compare with that value to tell an
    // unscaled layout.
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
    // The reverse of layoutToPixels(): the letter box is undone in pixels first, then the result
    // becomes twips.
    return toTwips(layoutBox().toContent(pixels));
}

void DisplayArea::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    if (framed()) {
        // The picture is brought up to date before it is copied, as stale areas are only recorded
        // when the model changes.
        refreshFrame();
        drawFrame(painter, m_frame, event->rect());
        return;
    }
    const LetterBox box = layoutBox();
    // The bars, and the pixel rows the layout's fractional edges only partly cover.
    if (box.scale != 1.0)
        painter.fillRect(rect(), barColor);
    m_painter.paint(painter, m_model, box.target, PaintScale::uniform(box.scale), QRectF(event->rect()));
}

void DisplayArea::drawFrame(QPainter &painter, const QImage &frame, const QRect &area)
{
    const qreal ratio = frame.devicePixelRatio();
    // The source rectangle counts device pixels: at a ratio of 1.5 an area at (10, 0) of 100 x 50
    // is read from (15, 0), 150 x 75.
    painter.drawImage(QRectF(area), frame, QRectF(QPointF(area.topLeft()) * ratio, QSizeF(area.size()) * ratio));
}

void DisplayArea::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    markStale(rect());
}

bool DisplayArea::shareable() const
{
    return !m_painter.backgroundSeeThrough() && !m_model.fixedLayerShown();
}

bool DisplayArea::matches(QSize size, qreal pixelRatio, const LetterBox &box) const
{
    // The picture is copied without scaling, so size, pixel ratio and letter box must be equal,
    // and the layout must fill the whole widget with no bars.
    const LetterBox own = layoutBox();
    return size == this->size() && pixelRatio == devicePixelRatioF() && box.scale == own.scale
        && box.target == own.target && own.target == QRectF(rect());
}

bool DisplayArea::sharesFrameWith(QSize size, qreal pixelRatio, const LetterBox &box) const
{
    return framed() && matches(size, pixelRatio, box);
}

const QImage *DisplayArea::frameFor(QSize size, qreal pixelRatio, const LetterBox &box)
{
    // When sharing is not possible the picture is dropped and the caller gets null. Otherwise the
    // pointer refers to the member image, which later changes repaint in place and releaseFrame()
    // empties.
    if (!shareable() || !matches(size, pixelRatio, box)) {
        releaseFrame();
        return nullptr;
    }
    m_frameWanted = true;
    refreshFrame();
    return &m_frame;
}

void DisplayArea::releaseFrame()
{
    if (!m_frameWanted)
        return;
    m_frameWanted = false;
    m_frame = QImage();
    m_stale = QRect();
}

void DisplayArea::markStale(const QRect &area)
{
    if (!framed())
        return;
    // Adds to what is already waiting, and tells listeners at once although the painting itself
    // waits for refreshFrame().
    m_stale |= area;
    emit frameChanged(area);
}

// The picture's rows move with the passage; the rows brought into view are painted anew.
void DisplayArea::shiftFrame(int dy)
{
    const qreal ratio = m_frame.devicePixelRatio();
    const double rows = dy * ratio;
    // Rows can be moved only by whole device pixels: at a ratio of 1.5 a move of 4 is 6 rows, but
    // a move of 3 would be 4.5 and the picture is painted anew. A move of the full height or more
    // would leave no rows to keep.
    if (m_frame.isNull() || rows != std::round(rows) || std::abs(dy) >= height()) {
        markStale(rect());
        return;
    }
    const int n = int(rows);
    const qsizetype line = m_frame.bytesPerLine();
    uchar *bits = m_frame.bits();
    // With 600 rows and n = -40, 560 are kept: rows 40 to 599 move to the top. Source and target
    // overlap, hence memmove.
    const int kept = m_frame.height() - std::abs(n);
    if (n > 0)
        std::memmove(bits + n * line, bits, kept * line);
    else
        std::memmove(bits, bits - n * line, kept * line);
    // Areas still waiting to be painted have moved with the rows, so their record moves too,
    // before the new strip is added. For dy = -40 and a height of 600 that strip is 560 to 599.
    m_stale.translate(0, dy);
    m_painter.movePainted(dy);
    m_stale |= dy > 0 ? QRect(0, 0, width(), dy) : QRect(0, height() + dy, width(), -dy);
    emit frameChanged(rect());
}

void DisplayArea::refreshFrame()
{
    const LetterBox box = layoutBox();
    const qreal ratio = devicePixelRatioF();
    const QSize pixels = (QSizeF(size()) * ratio).toSize();
    if (m_frame.size() != pixels || m_frame.devicePixelRatio() != ratio || box.target != m_frameBox.target
        || box.scale != m_frameBox.scale) {
        // A new QImage holds undefined pixels, so all of it is marked stale. Changes of size,
        // pixel ratio or letter box each lead here.
        m_frame = QImage(pixels, QImage::Format_RGB32);
        m_frame.setDevicePixelRatio(ratio);
        m_frameBox = box;
        m_stale = rect();
    }
    if (m_stale.isEmpty())
        return;
    // Taken and cleared before painting, so an area marked stale meanwhile is kept for the next
    // refresh.
    const QRect stale = m_stale;
    m_stale = QRect();
    QPainter painter(&m_frame);
    painter.setClipRect(stale);
    if (box.scale != 1.0)
        painter.fillRect(rect(), barColor);
    m_painter.paint(painter, m_model, box.target, PaintScale::uniform(box.scale), QRectF(stale));
}

LabelHit DisplayArea::hitOn(LabelRef ref, QPointF pos, QPointF areaPos) const
{
    // The position is relative to the label's corner when the model still has the label; otherwise
    // it stays a layout position.
    LabelHit hit { ref, pos, areaPos };
    if (const DisplayLabel *label = m_model.label(ref))
        hit.pos = pos - QPointF(label->left, label->top);
    return hit;
}

void DisplayArea::capture(QMouseEvent *event, bool doubleClick)
{
    // Area signals carry twips of the widget itself, while labels are looked up in twips of the
    // layout. The two differ once the layout is letter-boxed.
    const QPointF pos = toTwips(event->position());
    const QPointF inLayout = layoutPos(event->position());
    const LabelRef ref = m_model.hitTest(inLayout);
    if (ref.isLabel()) {
        m_capture = Capture::Label;
        // The label is remembered so that moves and the release go to it even when the pointer has
        // left it.
        m_captured = ref;
        if (doubleClick) {
            emit labelDoubleClicked(hitOn(ref, inLayout, pos), event->button());
        } else {
            if (m_model.numCount() > 0 && ref.kind != LabelKind::Banner)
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
    // A drag keeps its first target. Only without a captured press is the label under the pointer
    // looked up anew.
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
    // Copied first, because the capture may be cleared before the signal is chosen. It lasts until
    // the last button is up, so with two buttons held both releases reach the same target.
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
    // A purely horizontal turn has a vertical delta of 0 and gives no signal. The event is
    // accepted either way, so it does not go on to the parent widget.
    const int delta = event->angleDelta().y();
    if (delta != 0)
        emit wheelTurned(delta);
    event->accept();
}

void DisplayArea::showDragCursor()
{
    // A second button pressed during a drag must not save the drag cursor as the one to return to.
    if (m_dragCursorShown)
        return;
    // Tells a cursor set on this widget from one inherited from its parent: the first is set again
    // afterwards, the second comes back through unsetCursor().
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
