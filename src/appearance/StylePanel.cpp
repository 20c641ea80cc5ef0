#include "appearance/StylePanel.h"

#include "appearance/FontChoices.h"
#include "data/Script.h"
#include "data/Settings.h"
#include "platform/ChoiceViews.h"
#include "platform/OleColor.h"
#include "platform/WidgetGeometry.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

StylePanel::StylePanel(FontChoices &fonts, const Settings &settings, const Script &script, QWidget *parent)
    : QFrame(parent)
{
    setObjectName(QStringLiteral("P1"));
    auto *frame = new QGroupBox(this);
    frame->setObjectName(QStringLiteral("F1"));
    placeTwips(frame, 60, 0, 6180, 1500);

    auto addBox = [&](ChoiceList &model, const char *name, const QString &tip, double left, double top, double width) {
        auto *box = new ChoiceBox(model, frame);
        box->setObjectName(QLatin1String(name));
        box->setToolTip(script.ui(tip));
        placeTwips(box, left, top, width, 330);
        return box;
    };
    m_verseFont = addBox(fonts.Cbwfname, "Cbwfname", QStringLiteral("经文字体_Ctrl+S(D)"), 120, 180, 2100);
    m_size = addBox(fonts.Cbwfsize, "Cbwfsize", QStringLiteral("经文字号_Ctrl+H(G、F)"), 2280, 180, 840);
    m_spacing = addBox(fonts.Cbhj, "Cbhj", QStringLiteral("经文行间距"), 3180, 180, 780);
    m_titleFont = addBox(fonts.Cbtfname, "Cbtfname", QStringLiteral("标题字体"), 4020, 180, 2040);

    auto addSwatch = [&](const char *name, const QString &tip, double left, int colour) {
        auto *button = new QPushButton(frame);
        button->setStyleSheet(
            QStringLiteral("background-color: %1; border: 1px solid gray;").arg(fromOleColor(colour).name()));
        button->setObjectName(QLatin1String(name));
        button->setToolTip(script.ui(tip));
        button->setFlat(true);
        button->setAutoFillBackground(true);
        placeTwips(button, left, 660, 330, 330);
        return button;
    };
    addSwatch("Cmdwfcolor", QStringLiteral("经文颜色"), 120, settings.integer(Settings::wfcolor));
    addSwatch("cmdwbkcolor", QStringLiteral("背景样式"), 540, settings.integer(Settings::wbkcolor));
    addSwatch("Cmdcolor", QStringLiteral("标题颜色"), 960, settings.integer(Settings::tcolor));
    addSwatch("cmdjcolor", QStringLiteral("节号颜色"), 1380, settings.integer(Settings::jcolor));

    double left = 1920;
    for (const QString &caption : { QStringLiteral("变亮"), QStringLiteral("变暗"), QString() }) {
        auto *option = new QRadioButton(script.ui(caption), frame);
        option->setObjectName(QStringLiteral("Opc"));
        placeTwips(option, left, 660, caption.isEmpty() ? 300 : 780, 330);
        left += caption.isEmpty() ? 300 : 780;
    }
    auto *highlightColour = new QLabel(script.ui(QStringLiteral("颜色")), frame);
    highlightColour->setObjectName(QStringLiteral("Lblrccolor"));
    placeTwips(highlightColour, left, 660, 480, 330);
    auto *italic = new QCheckBox(script.ui(QStringLiteral("斜体")), frame);
    italic->setObjectName(QStringLiteral("CkLrc1"));
    placeTwips(italic, 4440, 660, 780, 330);
    auto *underline = new QCheckBox(script.ui(QStringLiteral("画线")), frame);
    underline->setObjectName(QStringLiteral("CkLrc2"));
    placeTwips(underline, 5220, 660, 780, 330);
    // The reading-highlight style controls take effect with the styling feature.
    for (QWidget *w : std::initializer_list<QWidget *> { italic, underline, highlightColour })
        w->setEnabled(false);
}
