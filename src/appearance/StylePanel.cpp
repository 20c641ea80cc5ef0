/*
 * Builds the panel for the text style and keeps it in step with TextStyle and DisplayOptions. The
 * font, size and spacing boxes are bound directly to the lists in FontChoices, while the other
 * controls call setters, and refresh() reads the resulting state back when TextStyle reports a
 * change. The panel holds no style values itself. Colour choices go through openPalette(), which
 * names the widget to anchor to before the palette is opened.
 */
#include "appearance/StylePanel.h"

#include "appearance/BackgroundPicture.h"
#include "appearance/DisplayOptions.h"
#include "appearance/FontChoices.h"
#include "data/Script.h"
#include "platform/WidgetGeometry.h"
#include "selection/ChoiceViews.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

namespace {

// A label that answers a click and, for the highlight colour, turns bold while the
// pointer passes over it (Tlrccolor makes it normal again after 500 ms).
class ClickLabel : public QLabel {
public:
    ClickLabel(const QString &text, QWidget *parent, bool hoverBold)
        : QLabel(text, parent)
    {
        // The timer is prepared only for a label with the hover effect; for others
        // mouseMoveEvent() never starts it.
        if (hoverBold) {
            Tlrccolor.setSingleShot(true);
            Tlrccolor.setInterval(500);
            QObject::connect(&Tlrccolor, &QTimer::timeout, this, [this] { setBold(false); });
        }
        m_hoverBold = hoverBold;
    }
    std::function<void()> onClick;

protected:
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        // A click counts when the left button is released inside the label, so dragging off it
        // before letting go cancels the click. An unset onClick is skipped.
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && onClick)
            onClick();
    }
    void mouseMoveEvent(QMouseEvent *event) override
    {
        // Moves without a pressed button arrive only with mouse tracking on, which the panel
        // enables for the highlight label. Each move restarts the 500 ms, so the text stays bold
        // until the pointer has rested or been away that long.
        if (m_hoverBold) {
            setBold(true);
            Tlrccolor.start();
        }
        QLabel::mouseMoveEvent(event);
    }

private:
    void setBold(bool bold)
    {
        // Changes a copy of the current font, so family and size stay as they are.
        QFont f = font();
        f.setBold(bold);
        setFont(f);
    }
    QTimer Tlrccolor;
    bool m_hoverBold = false;
};

QString swatchSheet(const QColor &colour)
{
    return QStringLiteral("background-color: %1; border: 1px solid gray;").arg(colour.name());
}

QString textSheet(const QColor &colour)
{
    return QStringLiteral("color: %1;").arg(colour.name());
}

} // namespace

StylePanel::StylePanel(
    FontChoices &fonts, TextStyle &style, DisplayOptions &options, const Script &script, QWidget *parent)
    : QFrame(parent)
    , m_style(style)
    , m_displayOptions(options)
{
    setObjectName(QStringLiteral("P1"));
    auto *frame = new QGroupBox(this);
    frame->setObjectName(QStringLiteral("F1"));
    placeTwips(frame, 60, 0, 6180, 1500);

    // Captures by reference, which holds because it is used only inside this constructor. Tips are
    // passed in untranslated and go through script.ui() here.
    auto addBox = [&](ChoiceList &model, const char *name, const QString &tip, double left, double top, double width) {
        auto *box = new ChoiceBox(model, frame);
        box->setObjectName(QLatin1String(name));
        box->setToolTip(script.ui(tip));
        placeTwips(box, left, top, width, 330);
        return box;
    };
    // The row ends with the second translation's two buttons (placed by the window).
    m_verseFont = addBox(fonts.Cbwfname, "Cbwfname", QStringLiteral("经文字体_Ctrl+S(D)"), 120, 180, 1620);
    m_size = addBox(fonts.Cbwfsize, "Cbwfsize", QStringLiteral("经文字号_Ctrl+H(G、F)"), 1800, 180, 780);
    m_spacing = addBox(fonts.Cbhj, "Cbhj", QStringLiteral("经文行间距"), 2640, 180, 720);
    m_titleFont = addBox(fonts.Cbtfname, "Cbtfname", QStringLiteral("标题字体"), 3420, 180, 1620);

    // Buttons stand 420 twips apart and are 330 wide, leaving gaps of 90. They are stored under
    // their target's value, not their place in this table.
    const struct {
        TextStyle::Target target;
        const char *name;
        const char *tip;
        double left;
    } buttons[] = {
        { TextStyle::Target::Verse, "Cmdwfcolor", "经文颜色", 120 },
        { TextStyle::Target::Background, "cmdwbkcolor", "背景样式", 540 },
        { TextStyle::Target::Title, "Cmdcolor", "标题颜色", 960 },
        { TextStyle::Target::Number, "cmdjcolor", "节号颜色", 1380 },
    };
    for (const auto &b : buttons) {
        auto *button = new QPushButton(frame);
        button->setObjectName(QLatin1String(b.name));
        button->setToolTip(script.ui(QString::fromUtf8(b.tip)));
        button->setFlat(true);
        button->setAutoFillBackground(true);
        placeTwips(button, b.left, 660, 330, 330);
        // Target and button are copied into the handler, because b and the table do not outlive
        // the constructor.
        connect(
            button, &QPushButton::clicked, this, [this, target = b.target, button] { openPalette(target, button); });
        m_colorButtons[int(b.target)] = button;
    }
    // The picture in use, over the background button; clicking it acts like the button.
    auto *thumbnail = new ClickLabel(QString(), frame, false);
    thumbnail->setObjectName(QStringLiteral("ICmd"));
    thumbnail->setToolTip(script.ui(QStringLiteral("背景样式")));
    thumbnail->setScaledContents(true);
    thumbnail->setFrameShape(QFrame::Box);
    // Has the same rectangle as the background button. Being created later under the same parent,
    // it lies on top and receives the clicks while it is visible.
    placeTwips(thumbnail, 540, 660, 330, 330);
    // The anchor is the button and not the thumbnail, so it is the same widget whether or not a
    // picture is shown.
    thumbnail->onClick
        = [this] { openPalette(TextStyle::Target::Background, m_colorButtons[int(TextStyle::Target::Background)]); };
    m_thumbnail = thumbnail;

    auto *group = new QButtonGroup(this);
    double left = 1920;
    const QString captions[3] = { QStringLiteral("变亮"), QStringLiteral("变暗"), QString() };
    for (int i = 0; i < 3; ++i) {
        auto *option = new QRadioButton(script.ui(captions[i]), frame);
        option->setObjectName(QStringLiteral("Opc%1").arg(i));
        // The third option has no caption, since the colour label after it serves as one. The
        // options start at 1920, 2700 and 3480, which leaves left at 3780 for that label.
        const double width = captions[i].isEmpty() ? 300 : 780;
        placeTwips(option, left, 660, width, 330);
        left += width;
        group->addButton(option, i);
        m_options[i] = option;
    }
    // Answers user clicks only, so setChecked() in refresh() does not choose again. handlerDone()
    // follows the setter, so its listeners find the new option in place.
    connect(group, &QButtonGroup::idClicked, this, [this](int option) {
        m_style.chooseHighlightOption(option);
        emit handlerDone();
    });
    auto *highlightColour = new ClickLabel(script.ui(QStringLiteral("颜色")), frame, true);
    highlightColour->setObjectName(QStringLiteral("Lblrccolor"));
    highlightColour->setMouseTracking(true);
    highlightColour->setCursor(Qt::PointingHandCursor);
    placeTwips(highlightColour, left, 660, 480, 330);
    highlightColour->onClick = [this, highlightColour] { openPalette(TextStyle::Target::Highlight, highlightColour); };
    m_highlightColor = highlightColour;

    m_italic = new QCheckBox(script.ui(QStringLiteral("斜体")), frame);
    m_italic->setObjectName(QStringLiteral("CkLrc1"));
    placeTwips(m_italic, 4440, 660, 780, 330);
    connect(m_italic, &QCheckBox::clicked, this, [this](bool on) {
        m_style.setItalic(on);
        emit handlerDone();
    });
    m_underline = new QCheckBox(script.ui(QStringLiteral("画线")), frame);
    m_underline->setObjectName(QStringLiteral("CkLrc2"));
    placeTwips(m_underline, 5220, 660, 780, 330);
    connect(m_underline, &QCheckBox::clicked, this, [this](bool on) {
        m_style.setUnderline(on);
        emit handlerDone();
    });

    m_lineBreak = new QCheckBox(script.ui(QStringLiteral("标点避头尾")), frame);
    m_lineBreak->setObjectName(QStringLiteral("CkLineBreak"));
    m_lineBreak->setToolTip(script.ui(QStringLiteral("行首不放逗号句号等标点，行尾不放开引号")));
    placeTwips(m_lineBreak, 120, 1140, 1440, 300);
    connect(m_lineBreak, &QCheckBox::clicked, this, [this](bool on) {
        m_displayOptions.setLineBreakRules(on);
        // Reads the rule back, so the box shows what the options really hold even if the setter
        // did not take the click.
        m_lineBreak->setChecked(m_displayOptions.lineBreakRules());
        emit handlerDone();
    });

    connect(&m_style, &TextStyle::changed, this, &StylePanel::refresh);
    // This change comes from DisplayOptions and not TextStyle, so refresh() would not run for it.
    // setChecked() emits no clicked, so the rule is not set a second time.
    connect(&m_displayOptions, &DisplayOptions::lineBreakRulesChanged, m_lineBreak, &QCheckBox::setChecked);
    refresh();
}

QPushButton *StylePanel::colorButton(TextStyle::Target target) const
{
    // The highlight colour has a label and no button, so callers must expect null for it. The test
    // also keeps its value from being used as an array index.
    return target == TextStyle::Target::Highlight ? nullptr : m_colorButtons[int(target)];
}

void StylePanel::openPalette(TextStyle::Target target, QWidget *anchor)
{
    // Emitted first, so a directly connected receiver knows the anchor by the time the palette
    // opens.
    emit paletteAnchor(anchor);
    m_style.OpenPalette(target);
}

void StylePanel::refresh()
{
    // Relies on the four targets that have buttons having the values 0 to 3.
    for (int t = 0; t < 4; ++t)
        m_colorButtons[t]->setStyleSheet(swatchSheet(m_style.colorOf(TextStyle::Target(t))));
    // A null image is not set, so the label then keeps the pixmap it had before.
    m_thumbnail->setVisible(m_style.thumbnailShown());
    if (m_style.thumbnailShown() && !m_style.thumbnail().isNull())
        m_thumbnail->setPixmap(QPixmap::fromImage(m_style.thumbnail()));
    for (int i = 0; i < 3; ++i)
        m_options[i]->setStyleSheet(textSheet(m_style.optionColor(i)));
    // The group is exclusive, so checking one option clears the other two. highlightOption() must
    // lie within 0 to 2, as it is used as an index unchecked.
    m_options[m_style.highlightOption()]->setChecked(true);
    // The label takes the colour of option 2 because it is the visible text of that option.
    m_highlightColor->setStyleSheet(textSheet(m_style.optionColor(2)));
    m_italic->setChecked(m_style.italic());
    m_underline->setChecked(m_style.underline());
    m_lineBreak->setChecked(m_displayOptions.lineBreakRules());
}
