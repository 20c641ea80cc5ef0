/*
 * Holds the drawing and turns pointer input into strokes on it. press() fixes the mode, width and
 * colour, move() paints freehand segments or only updates a preview, and release() paints the
 * finished shape. Positions arrive in twips and are converted to pixel centres before painting.
 * Listeners hear changed for regions to repaint, stateChanged for settings, and imageCommitted
 * when a drawing step is complete.
 */
#include "canvas/PenCanvas.h"

#include "platform/Twips.h"

#include <QPainter>

#include <cmath>

using penpalette::qcolor;

PenCanvas::PenCanvas(QObject *parent)
    : QObject(parent)
{
}

// A pointer position names a pixel; strokes run through the pixel's centre, so that a
// line of odd width covers whole pixels.
QPointF PenCanvas::toPixels(QPointF twipsPos)
{
    // floor() also holds left of and above the canvas: 10.7 becomes 10.5, and -0.3 becomes -0.5.
    return { std::floor(twips::toPixels(twipsPos.x())) + 0.5, std::floor(twips::toPixels(twipsPos.y())) + 0.5 };
}

QString PenCanvas::cursorName() const
{
    return erasing() ? QString(penpalette::eraserCursor) : QString(penpalette::entry(m_colour).cursor);
}

void PenCanvas::setSizeTwips(double width, double height)
{
    // At least one pixel each way, so once a size has been set it is never empty.
    const QSize size(qMax(1, twips::toPixelsRounded(width)), qMax(1, twips::toPixelsRounded(height)));
    if (size == m_size)
        return;
    m_size = size;
    emit changed(QRect(QPoint(), m_size));
}

// The image grows to the canvas's size when it is first needed: a canvas never used
// during a run (most of them) keeps no picture of a full screen.
void PenCanvas::grow() const
{
    // The image only gets larger: 800x600 kept for a canvas of 600x700 gives 800x700. Drawing
    // outside a shrunken canvas therefore returns when it is enlarged again.
    const QSize kept = m_image.size().expandedTo(m_size);
    if (kept == m_image.size() || kept.isEmpty())
        return;
    QImage grown(kept, QImage::Format_RGB32);
    // The added area gets the current canvas colour first; the old picture is then copied to the
    // top left corner.
    grown.fill(qcolor(canvasColor()));
    if (!m_image.isNull()) {
        QPainter painter(&grown);
        painter.drawImage(0, 0, m_image);
    }
    m_image = grown;
}

const QImage &PenCanvas::image() const
{
    grow();
    return m_image;
}

QImage PenCanvas::shownImage() const
{
    grow();
    // The kept image can be larger than the canvas after shrinking, so the surplus is cut off. An
    // uncropped result shares its pixels until the next stroke, when Qt detaches it.
    return m_image.size() == m_size ? m_image : m_image.copy(QRect(QPoint(), m_size));
}

void PenCanvas::fill()
{
    // Clearing may come before any size was set; one pixel gives grow() something to create.
    if (m_size.isEmpty())
        setSizeTwips(twips::fromPixels(1), twips::fromPixels(1));
    grow();
    m_image.fill(qcolor(canvasColor()));
    emit changed(m_image.rect());
}

void PenCanvas::ToggleCanvas()
{
    m_shown = !m_shown;
    // Hiding drops an unfinished shape, since only its preview existed. Freehand segments are
    // already in the image and stay.
    if (!m_shown)
        endStroke();
    emit stateChanged();
    if (!m_shown)
        emit imageCommitted();
}

void PenCanvas::ClearCanvas()
{
    fill();
    emit imageCommitted();
}

void PenCanvas::ToggleCanvasColor()
{
    m_white = !m_white;
    // The eraser rubs out in the colour the canvas has now, so that it keeps erasing
    // rather than drawing stripes of the old canvas colour.
    if (erasing())
        m_penColor = canvasColor();
    // Comes after the flip of m_white because fill() reads the new canvas colour. It covers the
    // whole kept image, including parts beyond the present canvas size.
    fill();
    emit stateChanged();
    emit imageCommitted();
}

void PenCanvas::ToggleEraser()
{
    if (!erasing()) {
        // The eraser is a pen in the canvas colour, so the real pen colour is set aside until the
        // second toggle.
        m_savedPenColor = m_penColor;
        m_penColor = canvasColor();
        m_eraserFactor = penpalette::eraserFactor;
    } else {
        m_eraserFactor = 1;
        m_penColor = m_savedPenColor;
    }
    emit stateChanged();
}

void PenCanvas::SelectPenColor(PenColour colour)
{
    m_colour = colour;
    m_penColor = penpalette::entry(colour).ole;
    // Choosing a colour also leaves the eraser; the colour saved by ToggleEraser() is not used
    // then.
    m_eraserFactor = 1;
    emit stateChanged();
}

void PenCanvas::SelectPenWidth(int index)
{
    if (index < 0 || index >= int(penpalette::widths.size()))
        return;
    m_widthIndex = index;
    emit stateChanged();
}

void PenCanvas::setPreview(const StrokePreview &preview)
{
    // The old outline has to be repainted as well as the new one, or it would stay on screen.
    const QRect dirty = m_preview.bounds().united(preview.bounds());
    m_preview = preview;
    if (!dirty.isEmpty())
        emit changed(dirty);
}

void PenCanvas::endStroke()
{
    m_penDown = false;
    setPreview({});
}

QRect PenCanvas::paintWith(const std::function<void(QPainter &)> &draw, const QRectF &box, bool miterJoin)
{
    grow();
    QPainter painter(&m_image);
    painter.setRenderHint(QPainter::Antialiasing);
    // Round caps and joins: a wide freehand stroke is a chain of short segments and must
    // show no gaps or notches where they meet.
    painter.setPen(
        QPen(m_drawColour, m_drawWidth, Qt::SolidLine, Qt::RoundCap, miterJoin ? Qt::MiterJoin : Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    draw(painter);
    // Covers half the pen width, rounded up, plus two pixels for antialiasing. A width of 5 gives
    // 3 + 2 = 5.
    const double margin = std::ceil(m_drawWidth / 2) + 2;
    // Normalising comes first because a segment drawn up or left has negative extents. The result
    // is empty when the stroke lies outside the image, and callers then emit nothing.
    return box.normalized().adjusted(-margin, -margin, margin, margin).toAlignedRect().intersected(m_image.rect());
}

void PenCanvas::drawSegment(QPointF from, QPointF to)
{
    const QPointF a = toPixels(from), b = toPixels(to);
    const QRect dirty = paintWith([&](QPainter &p) { p.drawLine(a, b); }, QRectF(a, b));
    if (!dirty.isEmpty())
        emit changed(dirty);
}

void PenCanvas::press(QPointF pos, Qt::MouseButton button, Qt::KeyboardModifiers modifiers)
{
    if (!m_shown || m_size.isEmpty())
        return;
    if (button == Qt::RightButton) {
        emit contextMenuRequested(pos);
        return;
    }
    if (button != Qt::LeftButton)
        return;

    const int shift = (modifiers & Qt::ShiftModifier ? 1 : 0) + (modifiers & Qt::ControlModifier ? 2 : 0)
        + (modifiers & Qt::AltModifier ? 4 : 0);
    // With the pen's factor of 1 the mask stays as it is: Shift gives 1, Ctrl 2, Alt 4, Shift with
    // Ctrl 3. A mode that matches no named shape paints nothing.
    m_shapeMode = shift / (m_eraserFactor * m_eraserFactor);
    m_anchor = pos;
    m_penDown = true;
    // Width and colour are copied for the whole stroke, so another choice made midway applies from
    // the next press.
    m_drawWidth = m_eraserFactor * penWidth();
    m_drawColour = qcolor(m_penColor);

    const QPointF at = toPixels(pos);
    StrokePreview preview;
    preview.width = penWidth();
    preview.colour = qcolor(m_penColor);
    if (erasing()) {
        // m_shapeSize is in pixels here but holds a radius in twips for circles.
        m_shapeSize = m_eraserFactor * penWidth();
        m_drawWidth = m_shapeSize;
        m_drawColour = qcolor(canvasColor());
        preview.kind = StrokePreview::Kind::Footprint;
        // The outline's inner edge lies on the edge of the erased band.
        const double d = m_shapeSize + 2;
        // For a band of 20 the diameter is 22; an outline 2 wide around radius 11 has its inner
        // edge at 10.
        preview.rect = QRectF(at.x() - d / 2, at.y() - d / 2, d, d);
        preview.width = 2;
        preview.colour = qcolor(0x00C0C0FF);
    } else if (m_shapeMode == Line) {
        preview.kind = StrokePreview::Kind::Line;
        preview.line = QLineF(at, at);
    } else if (m_shapeMode == Rectangle) {
        preview.kind = StrokePreview::Kind::Rectangle;
        preview.rect = QRectF(at, at);
    } else if (m_shapeMode == Circle) {
        m_shapeSize = 0;
        preview.kind = StrokePreview::Kind::Circle;
        preview.rect = QRectF(at, at);
    }
    setPreview(preview);
}

double PenCanvas::radiusTo(QPointF pos) const
{
    // In twips, rounded to a whole number: 300 across and 400 down give 500.
    return std::round(std::hypot(pos.x() - m_anchor.x(), pos.y() - m_anchor.y()));
}

void PenCanvas::move(QPointF pos, Qt::MouseButtons buttons)
{
    // The held button is checked too, so a move without it paints nothing even if no release
    // arrived.
    if (!m_penDown || !(buttons & Qt::LeftButton))
        return;
    const QPointF at = toPixels(pos);
    StrokePreview preview = m_preview;
    if (m_shapeMode == Freehand) {
        drawSegment(m_anchor, pos);
        // Each segment starts where the last ended. The other shapes keep the press point as their
        // anchor.
        m_anchor = pos;
        if (erasing())
            preview.rect.moveCenter(at);
    } else if (m_shapeMode == Line) {
        preview.line.setP2(at);
    } else if (m_shapeMode == Rectangle) {
        preview.rect = QRectF(toPixels(m_anchor), at).normalized();
    } else if (m_shapeMode == Circle) {
        m_shapeSize = radiusTo(pos);
        const double r = twips::toPixels(m_shapeSize);
        const QPointF centre = toPixels(m_anchor);
        preview.rect = QRectF(centre.x() - r, centre.y() - r, 2 * r, 2 * r);
    }
    setPreview(preview);
}

// Freehand has no branch because move() has painted it already; dirty then stays empty.
void PenCanvas::finishShape(QPointF pos)
{
    const QPointF a = toPixels(m_anchor), b = toPixels(pos);
    QRect dirty;
    if (m_shapeMode == Line) {
        dirty = paintWith([&](QPainter &p) { p.drawLine(a, b); }, QRectF(a, b));
    } else if (m_shapeMode == Rectangle) {
        const QRectF box = QRectF(a, b).normalized();
        // Mitred joins keep the rectangle's corners sharp, as in its preview.
        dirty = paintWith([&](QPainter &p) { p.drawRect(box); }, box, true);
    } else if (m_shapeMode == Circle) {
        m_shapeSize = radiusTo(pos); // the release point decides, also without a last move there
        const double r = twips::toPixels(m_shapeSize);
        const QRectF box(a.x() - r, a.y() - r, 2 * r, 2 * r);
        dirty = paintWith([&](QPainter &p) { p.drawEllipse(box); }, box);
    }
    if (!dirty.isEmpty())
        emit changed(dirty);
}

void PenCanvas::release(QPointF pos, Qt::MouseButton button)
{
    if (!m_shown)
        return;
    if (button == Qt::LeftButton && m_penDown) {
        m_penDown = false;
        // The preview goes before the shape is painted, so both are not shown together.
        setPreview({});
        finishShape(pos);
    }
    // Sent for each release on a shown canvas, whichever button it was and whether or not it drew.
    emit imageCommitted();
}
