/*
 * Shows a grid of colour buttons and passes the operator's choices to the style object, which owns
 * the open or closed state. The view shows and hides only in answer to the style's signals, so its
 * buttons call closePalette() instead of hiding the frame themselves. Positions and sizes are
 * given in twips and converted by placeTwips.
 */
#include "appearance/PaletteView.h"

#include "appearance/TextStyle.h"
#include "data/Script.h"
#include "platform/WidgetGeometry.h"

#include <QColorDialog>
#include <QGroupBox>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>

namespace {

constexpr double columns[8] = { 120, 440, 760, 1080, 1400, 1700, 2020, 2360 };
constexpr double rows[6] = { 120, 435, 765, 1080, 1395, 1725 };

// A label that reports a click, like a label's Click handler.
class ClickLabel : public QLabel {
public:
    using QLabel::QLabel;
    std::function<void()> onClick;

protected:
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        // As with a button, releasing outside the label cancels the click.
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && onClick)
            onClick();
    }
};

} // namespace

PaletteView::PaletteView(TextStyle &style, const Script &script, QWidget *parent)
    : QFrame(parent)
    , m_style(style)
{
    setObjectName(QStringLiteral("Pcl"));
    setAutoFillBackground(true);
    // The selector must match the object name set above; it keeps the grey off the child widgets.
    setStyleSheet(QStringLiteral("#Pcl { background-color: #E0E0E0; }"));
    setFrameShape(QFrame::Box);
    placeTwips(this, 0, 0, 2880, 2960);

    auto *frame = new QGroupBox(script.ui(QStringLiteral("选择颜色")), this);
    frame->setObjectName(QStringLiteral("Fc"));
    placeTwips(frame, 60, 0, 2760, 2160);
    for (int index = 0; index < 48; ++index) {
        const int row = index / 8;
        int column = index % 8;
        // The two right-hand columns hold the higher index on the left.
        if (column >= 6)
            column = 13 - column;
        auto *button = new QPushButton(frame);
        button->setObjectName(QStringLiteral("Pcolor%1").arg(index));
        button->setFlat(true);
        button->setStyleSheet(
            QStringLiteral("background-color: %1; border: 1px solid gray;").arg(TextStyle::swatchColor(index).name()));
        placeTwips(button, columns[column], rows[row] + 120, 255, 255);
        // The index is captured by value, since the loop variable is gone when a click arrives.
        connect(button, &QPushButton::clicked, this, [this, index] { m_style.chooseSwatch(index); });
        m_swatches[index] = button;
    }

    m_other = new QPushButton(script.ui(QStringLiteral("其它颜色")), this);
    m_other->setObjectName(QStringLiteral("Cmdothercolor"));
    placeTwips(m_other, 120, 2220, 1300, 330);
    connect(m_other, &QPushButton::clicked, this, [this] {
        // The target's colour is read while the palette is still open, and the palette closes
        // before the dialog blocks. A cancelled dialog returns an invalid colour, which is passed
        // on as it is.
        const TextStyle::Target target = m_style.colorTarget();
        const QColor start = m_style.colorOf(target);
        m_style.closePalette();
        m_style.applyDialogColor(QColorDialog::getColor(start, window()));
    });
    m_picture = new QPushButton(script.ui(QStringLiteral("使用背景图片")), this);
    m_picture->setObjectName(QStringLiteral("Cmdpic"));
    placeTwips(m_picture, 1460, 2220, 1300, 330);
    connect(m_picture, &QPushButton::clicked, this, [this] {
        m_style.closePalette();
        emit pictureChooserRequested();
    });
    auto *close = new ClickLabel(script.ui(QStringLiteral("关闭")), this);
    close->setObjectName(QStringLiteral("Lbclose"));
    close->setStyleSheet(QStringLiteral("color: red;"));
    close->setCursor(Qt::PointingHandCursor);
    placeTwips(close, 2280, 2640, 480, 270);
    close->onClick = [this] { m_style.closePalette(); };

    // Hidden explicitly, or the frame would appear together with its parent.
    hide();
    connect(&m_style, &TextStyle::paletteOpened, this, &PaletteView::open);
    connect(&m_style, &TextStyle::paletteClosed, this, &QWidget::hide);
}

void PaletteView::open()
{
    // Decided at each opening, because one palette serves several targets and a picture applies to
    // the background alone.
    m_picture->setVisible(m_style.colorTarget() == TextStyle::Target::Background);
    if (m_anchor && parentWidget()) {
        // The anchor must lie inside this frame's parent for mapTo to work. With its corner at y =
        // 500 and a frame 200 high, the frame goes to y = 300. Without an anchor the frame stays
        // where it was.
        const QPoint corner = m_anchor->mapTo(parentWidget(), QPoint(0, 0));
        move(corner.x(), corner.y() - height());
    }
    show();
    // Siblings created later would otherwise cover the frame.
    raise();
}
