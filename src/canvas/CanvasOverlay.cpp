/*
 * Shows the pen canvas on top of the display area and feeds it the pointer. Size flows from the
 * display area through an event filter to the canvas; the canvas answers with changed, which
 * repaints a region, and stateChanged, which updates visibility and cursor. Pointer positions are
 * turned from pixels into twips on the way in. The drawing itself lives in the canvas, and only
 * the running preview is painted here as vectors.
 */
#include "canvas/CanvasOverlay.h"

#include "canvas/IconFile.h"
#include "canvas/PenCanvas.h"
#include "platform/Twips.h"

#include <QCoreApplication>
#include <QDir>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPixmap>
#include <QWheelEvent>

namespace {

QPointF toTwips(QPointF pixels)
{
    return { twips::fromPixels(pixels.x()), twips::fromPixels(pixels.y()) };
}

} // namespace

CanvasOverlay::CanvasOverlay(PenCanvas &canvas, QWidget *displayArea, const QString &imageFolder)
    : QWidget(displayArea)
    , m_canvas(canvas)
    , m_imageFolder(imageFolder)
{
    setObjectName(QStringLiteral("penbk"));
    // Both attributes promise Qt that paintEvent() covers each pixel asked for. It does so by
    // copying the canvas image, which is grown to at least the canvas size before it is handed
    // out.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
    displayArea->installEventFilter(this);
    connect(&m_canvas, &PenCanvas::changed, this, [this](const QRect &dirty) { update(dirty); });
    connect(&m_canvas, &PenCanvas::stateChanged, this, &CanvasOverlay::followState);
    // The signals report later changes only, so size and state are fetched once here.
    followDisplayArea();
    followState();
}

bool CanvasOverlay::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        followDisplayArea();
    // The base class does not consume the event, so the display area still handles its own resize.
    return QWidget::eventFilter(watched, event);
}

void CanvasOverlay::followDisplayArea()
{
    const QSize size = parentWidget()->size();
    setGeometry(QRect(QPoint(0, 0), size));
    m_canvas.setSizeTwips(twips::fromPixels(size.width()), twips::fromPixels(size.height()));
}

void CanvasOverlay::followState()
{
    // Equal values mean view and canvas disagree: shown but hidden, or the reverse. isHidden()
    // reads the widget's own flag, so a hidden parent is not mistaken for a hidden overlay.
    if (m_canvas.shown() == isHidden()) {
        setVisible(m_canvas.shown());
        if (m_canvas.shown())
            raise();
    }
    updateCursor();
}

void CanvasOverlay::updateCursor()
{
    const QString name = m_canvas.cursorName();
    if (name == m_cursorName)
        return;
    // Each picture is read from disk once. A failed load stores neither cursor nor name, so the
    // next state change tries again.
    auto found = m_cursors.find(name);
    if (found == m_cursors.end()) {
        const QImage picture = iconfile::read(QDir(m_imageFolder).filePath(name + QStringLiteral(".ico")));
        if (picture.isNull())
            return; // a picture that cannot be loaded leaves the cursor as it was
        found = m_cursors.insert(
            name, QCursor(QPixmap::fromImage(picture), penpalette::cursorHotX, penpalette::cursorHotY));
    }
    setCursor(*found);
    m_cursorName = name;
}

void CanvasOverlay::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    const QRect area = event->rect();
    // Source and target are the same rectangle, which copies pixels one to one without scaling.
    painter.drawImage(area, m_canvas.image(), area);
    const StrokePreview &preview = m_canvas.preview();
    if (!preview.visible())
        return;
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(preview.colour, preview.width, Qt::SolidLine, Qt::RoundCap, Qt::MiterJoin));
    painter.setBrush(Qt::NoBrush);
    switch (preview.kind) {
    case StrokePreview::Kind::Line:
        painter.drawLine(preview.line);
        break;
    case StrokePreview::Kind::Rectangle:
        painter.drawRect(preview.rect);
        break;
    case StrokePreview::Kind::Circle:
    case StrokePreview::Kind::Footprint:
        painter.drawEllipse(preview.rect);
        break;
    case StrokePreview::Kind::None:
        break;
    }
}

void CanvasOverlay::mousePressEvent(QMouseEvent *event)
{
    m_canvas.press(toTwips(event->position()), event->button(), event->modifiers());
}

void CanvasOverlay::mouseMoveEvent(QMouseEvent *event)
{
    // A move event has no single button of its own, so the set of held buttons is passed instead.
    m_canvas.move(toTwips(event->position()), event->buttons());
}

void CanvasOverlay::mouseReleaseEvent(QMouseEvent *event)
{
    // The released button is already missing from buttons(); button() still names it.
    m_canvas.release(toTwips(event->position()), event->button());
}

// The wheel keeps scrolling the passage under the canvas. The overlay lies at the display
// area's origin, so the event's positions hold there as they are.
void CanvasOverlay::wheelEvent(QWheelEvent *event)
{
    QCoreApplication::sendEvent(parentWidget(), event);
}
