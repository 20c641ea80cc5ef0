/*
 * Paints the picker's columns from the controller's geometry and turns mouse and key events into
 * controller calls in twips. The controller's signals drive size, visibility and repaints, so the
 * widget itself holds just the scale, the fonts and a pending press. Each resize of the parent
 * recomputes the scale, which goes to the controller and into both conversions, so that painting
 * and hit testing agree. Hover and click run inside a catch block that turns exceptions into a
 * message box.
 */
#include "selection/PickerPanel.h"

#include "platform/MessageBoxes.h"
#include "platform/OleColor.h"
#include "platform/Twips.h"
#include "selection/PickerController.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

#include <cmath>
#include <exception>

namespace {

const QColor panelGrey = fromOleColor(0xE0E0E0);
const QColor edgeGrey(0xA0, 0xA0, 0xA0);
// OLE colours keep red in the low byte and blue in the high one, so 0x0000FF is red and 0xFF0000
// is blue.
const QColor highlightRed = fromOleColor(0x0000FF);
const QColor numberBlue = fromOleColor(0xFF0000);
const QColor pickerHoverColor = fromOleColor(0xC000C0);

constexpr int textFlags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextDontClip | Qt::TextSingleLine;

} // namespace

PickerPanel::PickerPanel(PickerController &controller, const QFont &font, QWidget *parent)
    : QWidget(parent)
    , m_controller(controller)
    , m_baseFont(font)
    , m_font(font)
{
    setObjectName(QStringLiteral("PJy"));
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    // Qt no longer erases the background before painting, so paintEvent has to fill the exposed
    // area itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    hide();
    if (parent)
        parent->installEventFilter(this);

    connect(&controller, &PickerController::layoutChanged, this, &PickerPanel::followLayout);
    connect(&controller, &PickerController::visibilityChanged, this, &PickerPanel::followVisibility);
    // The area is rounded outward to whole pixels and widened by one more, so edges that fall
    // between pixels are repainted too.
    connect(&controller, &PickerController::areaChanged, this,
        [this](const QRectF &area) { update(toPixels(area).toAlignedRect().adjusted(-1, -1, 1, 1)); });
    connect(&controller, &PickerController::opened, this, [this] { setFocus(Qt::OtherFocusReason); });
    followScale();
}

QRectF PickerPanel::toPixels(const QRectF &twips) const
{
    return { twips.x() * m_pixelsPerTwip, twips.y() * m_pixelsPerTwip, twips.width() * m_pixelsPerTwip,
        twips.height() * m_pixelsPerTwip };
}

// A window lower than the panel shrinks it, so every book stays within reach.
void PickerPanel::followScale()
{
    // The scale shrinks but never enlarges: 3600 available twips give 3600 / 4800 = 0.75, while
    // 6000 leave it at 1. A parent without height also keeps 1, because a scale of 0 would make
    // toTwips divide by zero.
    double scale = 1;
    if (parentWidget()) {
        const double available = twips::fromPixels(parentWidget()->height());
        if (available > 0 && available < PickerGeometry::height)
            scale = available / PickerGeometry::height;
    }
    m_controller.setViewScale(scale);
    m_pixelsPerTwip = scale / twips::perPixel();
    // Starting from the unscaled font keeps repeated resizes from multiplying the shrink.
    m_font = m_baseFont;
    // Qt reports -1 here for a font sized in pixels; such a font stays unscaled.
    if (m_baseFont.pointSizeF() > 0)
        m_font.setPointSizeF(m_baseFont.pointSizeF() * scale);
    followLayout();
}

void PickerPanel::followLayout()
{
    const PickerGeometry &geometry = m_controller.geometry();
    // Rounding up keeps a fraction of a pixel at the right and bottom edges from being cut off.
    resize(
        int(std::ceil(geometry.width() * m_pixelsPerTwip)), int(std::ceil(PickerGeometry::height * m_pixelsPerTwip)));
    update();
}

void PickerPanel::followVisibility(bool visible)
{
    if (visible) {
        move(0, 0);
        raise();
        show();
    } else {
        hide();
        // Forgetting the press keeps a release that arrives after hiding from counting as a click.
        m_pressed = false;
    }
}

bool PickerPanel::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        followScale();
    return QWidget::eventFilter(watched, event);
}

// Pointer and key events are where the operator's action enters: a failure below (the
// passage that the choice shows) ends here as a message, never in Qt's event loop.
template <typename Action> void PickerPanel::guarded(Action action)
{
    try {
        action();
    } catch (const std::exception &error) {
        messageboxes::error(this, messageboxes::fixedText(QStringLiteral("错误")),
            messageboxes::fixedText(QString::fromUtf8(error.what())));
    }
}

void PickerPanel::mouseMoveEvent(QMouseEvent *event)
{
    guarded([&] { m_controller.hover(toTwips(event->position())); });
}

void PickerPanel::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    m_pressed = true;
    // Kept in twips, so the press can still be compared with the release if the scale changes in
    // between.
    m_pressTwips = toTwips(event->position());
}

void PickerPanel::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || !m_pressed)
        return;
    m_pressed = false;
    const QPointF releaseTwips = toTwips(event->position());
    // A click: pressed and released on the same item or empty area.
    const PickerGeometry &geometry = m_controller.geometry();
    // Both points are tested against the layout at release time. Hits are equal when kind, level
    // and index agree, so small movements within one item still click, while pressing one chapter
    // and releasing on the next does nothing.
    if (geometry.hitTest(m_pressTwips) == geometry.hitTest(releaseTwips))
        guarded([&] { m_controller.click(releaseTwips); });
}

void PickerPanel::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        m_controller.escape();
        return;
    }
    // The base class ignores keys it does not use, which lets them travel on to the parent.
    QWidget::keyPressEvent(event);
}

void PickerPanel::paintEvent(QPaintEvent *event)
{
    const PickerGeometry &geometry = m_controller.geometry();
    QPainter painter(this);
    painter.setFont(m_font);
    const QRectF dirty = event->rect();

    auto drawText = [&](const QRectF &box, const QString &text, const QColor &colour) {
        painter.setPen(colour);
        painter.drawText(toPixels(box), textFlags, text);
    };

    // The outer panel extends under the columns nested in it, so it has to be painted first or its
    // fill would cover them.
    for (int level = int(PickerLevel::Book); level <= int(PickerLevel::LastVerse); ++level) {
        const PickerLevel own = PickerLevel(level);
        if (!geometry.isShown(own))
            continue;
        const QRectF panel = toPixels(geometry.panelRect(own));
        if (!panel.intersects(dirty))
            continue;
        // Replaces the previous column's clip. Text is drawn with TextDontClip, so this is what
        // keeps it inside its column.
        painter.setClipRect(panel);
        painter.fillRect(panel, panelGrey);
        painter.setPen(edgeGrey);
        // A one-pixel outline is drawn one pixel beyond the rectangle's size on the right and
        // bottom; the adjustment keeps it inside the clip.
        painter.drawRect(panel.adjusted(0, 0, -1, -1));

        if (own == PickerLevel::Book) {
            const QRectF label = toPixels(geometry.labelSlot());
            const QRectF button = toPixels(geometry.buttonSlot());
            painter.fillRect(button.adjusted(1, 1, -1, -1), QColor(0xF0, 0xF0, 0xF0));
            // Light top and left edges with dark bottom and right ones make the button look
            // raised.
            painter.setPen(Qt::white);
            painter.drawLine(button.topLeft() + QPointF(1, 1), button.topRight() + QPointF(-1, 1));
            painter.drawLine(button.topLeft() + QPointF(1, 1), button.bottomLeft() + QPointF(1, -1));
            painter.setPen(Qt::darkGray);
            painter.drawLine(button.bottomLeft() + QPointF(1, -1), button.bottomRight() + QPointF(-1, -1));
            painter.drawLine(button.topRight() + QPointF(-1, 1), button.bottomRight() + QPointF(-1, -1));
            painter.setPen(Qt::black);
            painter.drawText(button, Qt::AlignCenter, geometry.buttonText());
            painter.drawRect(label.adjusted(1, 1, -1, -1));
            painter.drawText(label, Qt::AlignCenter, geometry.labelText());
            painter.setPen(QPen(Qt::black, 2));
            const double rule = PickerGeometry::headerRule * m_pixelsPerTwip;
            painter.drawLine(QPointF(0, rule), QPointF(PickerGeometry::bookColumnWidth * m_pixelsPerTwip, rule));
        }

        const auto &items = geometry.column(own).items;
        const int highlighted = geometry.highlight(own);
        for (int k = 0; k < int(items.size()); ++k) {
            const PickerItem &item = items[k];
            if (!toPixels(item.box).intersects(dirty))
                continue;
            // Without a highlight the index is -1, which matches no item.
            const bool lit = k == highlighted;
            if (own == PickerLevel::Book) {
                drawText(item.numberBox, item.number, lit ? highlightRed : Qt::black);
                continue;
            }
            const QColor unitColour = lit ? pickerHoverColor : QColor(Qt::black);
            drawText(item.numberBox, item.number, lit ? highlightRed : numberBlue);
            drawText(item.unitBox, geometry.unitText(own), unitColour);
            if (own == PickerLevel::LastVerse)
                drawText(item.arrowBox, QStringLiteral("→"), unitColour);
        }
    }
}
