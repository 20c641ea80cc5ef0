/*
 * Shows the label model on the second screen, either by copying the frame the display area has
 * painted or by painting the labels itself. While sharing() holds, model changes are ignored here
 * and the display's frameChanged triggers the repaint instead. Both ways use the box from
 * layoutBox(), and the pen canvas is drawn last over either. Keys and window closing only emit
 * signals; the window does not change the mode itself.
 */
#include "display/MirrorWindow.h"

#include "display/DisplayArea.h"
#include "display/LabelModel.h"
#include "display/SecondScreen.h"
#include "platform/Twips.h"

#include <QAction>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

MirrorWindow::MirrorWindow(LabelModel &model, SecondScreen &secondScreen, QAction *exitAction, QWidget *owner)
    : QWidget(owner, Qt::Tool | Qt::FramelessWindowHint)
    , m_model(model)
    , m_secondScreen(secondScreen)
    , m_exitAction(exitAction)
{
    setObjectName(QStringLiteral("Expand"));
    // Qt does not clear the background first, so paintEvent has to cover the exposed pixels
    // itself, the bars around the layout included.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
    // One repaint per change of the model, whatever kind: the mirror's pixels cannot
    // be moved by the main display's step (the ratios make it a different step).
    // A change of colours or styles repaints only the labels that look different.
    connect(&m_model, &LabelModel::changed, this, [this](const LabelChange &change) {
        // The display reports what changed in the picture this window copies.
        if (sharing())
            return;
        if (change.kind == LabelChange::Kind::Style) {
            const QRectF area = m_painter.restyledArea(m_model, QRectF(rect()), m_secondScreen.scale());
            if (!area.isNull())
                update(area.toAlignedRect());
            return;
        }
        update();
    });
    connect(&m_model, &LabelModel::upcoming, this, [this](const LabelModel &next) {
        // While the display's frame is copied, this painter is not used, so there is nothing to
        // prepare.
        if (isVisible() && !sharing())
            m_painter.prepare(next);
    });
    connect(&m_secondScreen, &SecondScreen::scaleChanged, this, [this] { update(); });
}

MirrorWindow::~MirrorWindow()
{
    // The QPointer is null when the display was destroyed first.
    if (m_display)
        m_display->releaseFrame();
}

void MirrorWindow::copyFrom(DisplayArea *display)
{
    // Without this, the display mirrored before would go on triggering repaints here.
    if (m_display)
        m_display->disconnect(this);
    m_display = display;
    if (display)
        connect(display, &DisplayArea::frameChanged, this, [this](const QRect &area) {
            if (sharing())
                update(area);
        });
    update();
}

bool MirrorWindow::sharing() const
{
    return m_display && m_display->sharesFrameWith(size(), devicePixelRatioF(), layoutBox());
}

void MirrorWindow::setCanvas(const QImage &image, bool shown)
{
    m_canvas = image;
    m_canvasShown = shown;
    update();
}

LetterBox MirrorWindow::layoutBox() const
{
    // The fit is made in twips and only the target is turned back into pixels; the scale is passed
    // on as fitOn gave it.
    const LetterBox box = m_secondScreen.fitOn({ twips::fromPixels(width()), twips::fromPixels(height()) });
    const QRectF &t = box.target;
    return { QRectF(twips::toPixels(t.left()), twips::toPixels(t.top()), twips::toPixels(t.width()),
                 twips::toPixels(t.height())),
        box.scale };
}

void MirrorWindow::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    const LetterBox box = layoutBox();
    if (const QImage *frame = m_display ? m_display->frameFor(size(), devicePixelRatioF(), box) : nullptr) {
        DisplayArea::drawFrame(painter, *frame, event->rect());
    } else {
        // Bars are needed only when the target, rounded outwards to whole pixels, differs from the
        // window's rectangle.
        if (box.target.toAlignedRect() != rect())
            painter.fillRect(rect(), Qt::black);
        m_painter.paint(painter, m_model, box.target, PaintScale::uniform(box.scale), QRectF(event->rect()));
    }
    if (m_canvasShown && !m_canvas.isNull())
        painter.drawImage(box.target, m_canvas);
}

void MirrorWindow::keyPressEvent(QKeyEvent *event)
{
    if ((event->key() == Qt::Key_F9 || event->key() == Qt::Key_Escape) && event->modifiers() == Qt::NoModifier) {
        emit exitRequested();
        return;
    }
    QWidget::keyPressEvent(event);
}

void MirrorWindow::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::RightButton || !m_exitAction)
        return;
    auto *menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("mEf9"));
    // popup() returns at once, so the menu has to delete itself when it closes. The exit action
    // survives that, because addAction does not take ownership of it.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->addAction(m_exitAction);
    menu->popup(event->globalPosition().toPoint());
}

void MirrorWindow::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    emit resized(size());
}

void MirrorWindow::closeEvent(QCloseEvent *event)
{
    event->accept();
    emit closedByWindowSystem();
}
