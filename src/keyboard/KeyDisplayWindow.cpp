/*
 * Paints the on-screen keyboard from KeyDisplay's state and keeps no copy of which keys are held.
 * keysChanged marks the areas of the changed keys for repainting, and paintEvent() then asks the
 * display again what to draw there. Mouse drags move the window, while a double-click goes to the
 * display, whose signal comes back to hide it.
 */
#include "keyboard/KeyDisplayWindow.h"

#include "keyboard/KeyDisplay.h"
#include "keyboard/KeyLayout.h"
#include "platform/Twips.h"

#include <QDir>
#include <QMouseEvent>
#include <QPainter>

namespace {

constexpr int frameWidth = 2;
const QColor frameColour(0xff, 0, 0); // &H000000FF

const QPixmap *pictureOf(const QHash<int, QPixmap> &pictures, int code)
{
    const auto found = pictures.constFind(code);
    return found == pictures.cend() ? nullptr : &*found;
}

} // namespace

KeyDisplayWindow::KeyDisplayWindow(KeyDisplay &display, const QString &programFolder, QWidget *owner)
    : QWidget(owner, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus)
    , m_display(display)
    , m_owner(owner)
{
    setObjectName(QStringLiteral("DbKey"));
    setAttribute(Qt::WA_ShowWithoutActivating);
    // Qt no longer clears the background, so paintEvent() has to fill the whole exposed area
    // itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFixedSize(twips::toPixelsRounded(keylayout::width), twips::toPixelsRounded(keylayout::height));
    loadPictures(programFolder);
    connect(&display, &KeyDisplay::keysChanged, this, &KeyDisplayWindow::repaintKeys);
    connect(&display, &KeyDisplay::windowShownChanged, this, &KeyDisplayWindow::showOrHide);
}

QString KeyDisplayWindow::pictureFile(const QString &programFolder, int code, bool pressed)
{
    // Code 65 gives keybt/65.png for the normal picture and keybt2/65.png for the pressed one.
    return QDir(programFolder).filePath(QStringLiteral("%1/%2.png").arg(pressed ? "keybt2" : "keybt").arg(code));
}

void KeyDisplayWindow::loadPictures(const QString &programFolder)
{
    // Scaled once to the key's size on the screen, so a key-down only draws.
    for (const KeyCap &key : keylayout::keys()) {
        // Taken from each key's own rectangle, since rounding can make equally sized keys differ
        // by a pixel.
        const QSize size = pixelRect(key.rect).size();
        for (bool pressed : { false, true }) {
            QPixmap picture(pictureFile(programFolder, key.code, pressed));
            if (!picture.isNull())
                (pressed ? m_pressed : m_normal)
                    .insert(key.code, picture.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
        }
    }
}

void KeyDisplayWindow::setAboveTopMost(bool on)
{
    if (windowFlags().testFlag(Qt::WindowStaysOnTopHint) == on)
        return;
    // Changing a window flag makes Qt hide the window, so its visibility is noted first and
    // restored after.
    const bool visible = isVisible();
    setWindowFlag(Qt::WindowStaysOnTopHint, on);
    if (visible)
        show();
}

void KeyDisplayWindow::showOrHide(bool shown)
{
    if (!shown) {
        // A drag may be cut short by hiding; without this reset, the next mouse move could drag
        // the window without a press.
        dragging = false;
        hide();
        return;
    }
    update();
    show();
    raise();
    if (m_owner)
        m_owner->activateWindow();
}

// Rounds the edges rather than the size, so keys sharing an edge in twips meet without a gap.
// QRect's corner points are inclusive, hence the - 1: at 15 twips to a pixel, 600 to 975 becomes
// pixels 40 to 64, 25 wide.
QRect KeyDisplayWindow::pixelRect(const QRectF &r) const
{
    const int left = twips::toPixelsRounded(r.left());
    const int top = twips::toPixelsRounded(r.top());
    return QRect(
        QPoint(left, top), QPoint(twips::toPixelsRounded(r.right()) - 1, twips::toPixelsRounded(r.bottom()) - 1));
}

void KeyDisplayWindow::repaintKeys(const QList<int> &codes)
{
    // Nothing is lost by returning here: the held keys live in KeyDisplay, and showing the window
    // paints them all.
    if (!isVisible())
        return;
    // The key itself and the frame drawn on its edge.
    for (int code : codes) {
        if (const KeyCap *key = keylayout::find(code))
            update(pixelRect(key->rect).adjusted(-frameWidth, -frameWidth, frameWidth, frameWidth));
    }
}

void KeyDisplayWindow::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    painter.fillRect(event->rect(), Qt::black);
    // Neighbouring keys overlap slightly, so every key touching the exposed area is redrawn, not
    // just the one that changed.
    for (const KeyCap &key : keylayout::keys()) {
        const QRect rect = pixelRect(key.rect);
        if (!rect.intersects(event->rect()))
            continue;
        // A missing pressed picture leaves the key's picture as it was.
        const QPixmap *picture = m_display.pressed(key.code) ? pictureOf(m_pressed, key.code) : nullptr;
        if (!picture)
            picture = pictureOf(m_normal, key.code);
        if (picture)
            painter.drawPixmap(rect.topLeft(), *picture);
    }
    painter.setPen(QPen(frameColour, frameWidth));
    painter.setBrush(Qt::NoBrush);
    // Frames come in a second pass, after all the pictures, or a neighbour's picture could cover
    // part of them.
    for (const QRectF &mark : m_display.marks()) {
        const QRect rect = pixelRect(mark);
        // The test uses the same margin as repaintKeys(), because a frame can reach past its key's
        // rectangle.
        if (rect.adjusted(-frameWidth, -frameWidth, frameWidth, frameWidth).intersects(event->rect()))
            painter.drawRect(QRectF(rect).adjusted(
                frameWidth / 2.0, frameWidth / 2.0, -frameWidth / 2.0 + 1, -frameWidth / 2.0 + 1));
    }
}

void KeyDisplayWindow::mousePressEvent(QMouseEvent *event)
{
    // Global coordinates are used because local ones would shift with the window as it moves.
    dragStart = event->globalPosition().toPoint();
    dragging = true;
}

void KeyDisplayWindow::mouseMoveEvent(QMouseEvent *event)
{
    if (!dragging)
        return;
    const QPoint now = event->globalPosition().toPoint();
    // Moves by the step since the last event: from (100, 100) to (103, 98) shifts the window by
    // (3, -2). The start point must then advance, or the same distance would be added again.
    move(pos() + (now - dragStart));
    dragStart = now;
}

void KeyDisplayWindow::mouseReleaseEvent(QMouseEvent *)
{
    dragging = false;
    if (m_owner)
        m_owner->activateWindow();
}

void KeyDisplayWindow::mouseDoubleClickEvent(QMouseEvent *)
{
    dragging = false;
    m_display.hideWindow();
}
