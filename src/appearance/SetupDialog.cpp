/*
 * Builds the settings dialog from widgets at fixed positions and keeps them in step with one
 * SettingsForm. A user's move goes from the widget to a setter of the form, the form's changed
 * signal runs refresh(), and refresh() writes the form's state back into the widgets, so the
 * choices are held in the form alone. The build functions must all run before the first refresh(),
 * which uses their widgets without null checks. OK passes the form to the controller, whose
 * outcome decides whether the dialog stays open, closes or first asks about the language.
 */
#include "appearance/SetupDialog.h"

#include "appearance/SetupController.h"
#include "data/Script.h"
#include "platform/MessageBoxes.h"
#include "platform/WidgetGeometry.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>

#include <functional>

namespace {

// Sizes and positions are in twips, 1440 to the inch. At 96 dpi 15 twips make a pixel, so 7080 by
// 5220 is 472 by 348 pixels.
constexpr double dialogWidth = 7080;
constexpr double dialogHeight = 5220;
constexpr double miniatureLeft = 3960; // inside Fscreen
constexpr double miniatureTop = 300;

// Gives bare declarations without a selector; a caller whose widget has children must add one.
QString fillSheet(const QColor &colour)
{
    return QStringLiteral("background-color: %1; border: none;").arg(colour.name());
}

// The range is set before the caller connects valueChanged. A new bar stands at 0, so a minimum
// above 0 moves its value, and with a connection in place that move would reach the form as if the
// user had made it. A page step of 1 makes a click beside the slider move as far as an arrow does.
QScrollBar *makeBar(QWidget *parent, const char *name, int minimum, int maximum)
{
    auto *bar = new QScrollBar(Qt::Horizontal, parent);
    bar->setObjectName(QLatin1String(name));
    bar->setRange(minimum, maximum);
    bar->setPageStep(1);
    return bar;
}

QRadioButton *makeOption(QWidget *parent, const char *name, const QString &caption, const QString &tip, double left,
    double top, double width)
{
    auto *option = new QRadioButton(caption, parent);
    option->setObjectName(QLatin1String(name));
    option->setToolTip(tip);
    placeTwips(option, left, top, width, 300);
    return option;
}

// Two options of which one is chosen; `choose` gets true for the second.
void pairOptions(QRadioButton *first, QRadioButton *second, QObject *context, std::function<void(bool)> choose)
{
    // The group belongs to the options' own parent, so it goes when they go.
    auto *group = new QButtonGroup(first->parent());
    group->addButton(first, 0);
    group->addButton(second, 1);
    // idClicked reports user clicks and not setChecked(), so refresh() can set the options without
    // calling choose. Id 0 gives false, id 1 gives true.
    QObject::connect(
        group, &QButtonGroup::idClicked, context, [choose = std::move(choose)](int id) { choose(id == 1); });
}

} // namespace

// The form is made in the initialiser list because the build functions read it and connect widgets
// to it. openForm() also hands the period to the scroll follower, so that happens as soon as the
// dialog is constructed.
SetupDialog::SetupDialog(SetupController &controller, const Script &script, bool topMost, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint)
    , m_controller(controller)
    , m_script(script)
    , m_form(controller.openForm())
{
    setObjectName(QStringLiteral("Dsetup"));
    setWindowTitle(script.ui(QStringLiteral("设置")));
    setModal(false);
    // Set before the dialog is shown, since changing a window flag hides a visible window.
    setWindowFlag(Qt::WindowStaysOnTopHint, topMost);
    setFixedSize(sizeTwips(dialogWidth, dialogHeight));

    buildMargins(script);
    buildScrolling(script);
    buildOptions(script);

    m_ok = new QPushButton(script.ui(QStringLiteral("确定")), this);
    m_ok->setObjectName(QStringLiteral("OKButton"));
    m_ok->setDefault(true);
    placeTwips(m_ok, 4200, 4680, 1200, 375);
    connect(m_ok, &QPushButton::clicked, this, &SetupDialog::accept);
    m_cancel = new QPushButton(script.ui(QStringLiteral("取消")), this);
    m_cancel->setObjectName(QStringLiteral("CancelButton"));
    placeTwips(m_cancel, 5640, 4680, 1200, 375);
    connect(m_cancel, &QPushButton::clicked, this, &SetupDialog::reject);
    // Bringing an old installation's database across; the program does the import.
    m_import = new QPushButton(script.ui(QStringLiteral("导入旧版数据…")), this);
    m_import->setObjectName(QStringLiteral("cmdimport"));
    m_import->setToolTip(script.ui(QStringLiteral("从旧版程序的数据库导入设置、历史记录、继续朗读记录和经文时间")));
    placeTwips(m_import, 240, 4680, 1920, 375);
    // The click is only passed on; the dialog stays open and the form is neither stored nor
    // dropped.
    connect(m_import, &QPushButton::clicked, this, &SetupDialog::importRequested);

    // Connected once the widgets exist. The direct call below then fills them from the form, which
    // has not reported a change yet.
    connect(m_form.get(), &SettingsForm::changed, this, &SetupDialog::refresh);
    refresh();
}

SetupDialog::~SetupDialog() = default;

void SetupDialog::buildMargins(const Script &script)
{
    auto *frame = new QGroupBox(script.ui(QStringLiteral("显示区域边框缩进：")), this);
    frame->setObjectName(QStringLiteral("Fscreen"));
    placeTwips(frame, 120, 60, 6840, 2520);

    // lb1(i) and the value labels, in the order the rows are shown.
    const struct {
        SettingsForm::Margin margin;
        const char *bar;
        const char *value;
        int label;
        const char *caption;
    } rows[] = {
        { SettingsForm::Margin::Top, "HStop", "Lbtop", 1, "上缩进：" },
        { SettingsForm::Margin::Bottom, "HSdown", "Lbdown", 0, "下缩进：" },
        { SettingsForm::Margin::Left, "HSleft", "Lbleft", 2, "左缩进：" },
        { SettingsForm::Margin::Right, "HSright", "Lbright", 3, "右缩进：" },
    };
    // The bars stand at 420, 900, 1380 and 1860, with the label and the value 30 twips higher to
    // line up with them.
    double top = 420;
    for (const auto &row : rows) {
        auto *label = new QLabel(script.ui(QString::fromUtf8(row.caption)), frame);
        label->setObjectName(QStringLiteral("lb1_%1").arg(row.label));
        placeTwips(label, 180, top - 30, 960, 300);
        QScrollBar *bar = makeBar(frame, row.bar, 0, SettingsForm::maximum(row.margin));
        placeTwips(bar, 1140, top, 2040, 255);
        // The margin is copied into the handler because row and its table are gone when the bar is
        // moved.
        connect(bar, &QScrollBar::valueChanged, m_form.get(),
            [this, margin = row.margin](int value) { m_form->setMargin(margin, value); });
        auto *value = new QLabel(frame);
        value->setObjectName(QLatin1String(row.value));
        placeTwips(value, 3270, top - 30, 600, 300);
        // Indexed by the margin and not by the row, so the rows can be reordered without upsetting
        // refresh().
        m_bars[int(row.margin)] = bar;
        m_values[int(row.margin)] = value;
        top += 480;
    }

    // The miniature of the display area with its text rectangle.
    m_picxy = new QFrame(frame);
    m_picxy->setObjectName(QStringLiteral("Picxy"));
    // The miniature's size and colours are read once here; refresh() moves only the rectangle
    // inside it.
    const QSizeF size = m_form->miniature();
    placeTwips(m_picxy, miniatureLeft, miniatureTop, size.width(), size.height());
    // The #Picxy selector keeps this style from passing down to the child widgets of the
    // miniature.
    m_picxy->setStyleSheet(QStringLiteral("#Picxy { %1 }").arg(fillSheet(m_form->background())));
    m_shapew = new QFrame(m_picxy);
    m_shapew->setObjectName(QStringLiteral("Shapew"));
    m_shapew->setStyleSheet(fillSheet(m_form->verseColour()));
}

void SetupDialog::buildScrolling(const Script &script)
{
    auto *frame = new QGroupBox(script.ui(QStringLiteral("字幕滚动周期：")), this);
    frame->setObjectName(QStringLiteral("Frame1"));
    placeTwips(frame, 120, 2700, 3600, 1080);

    m_byLrc = makeOption(frame, "Oplrc", script.ui(QStringLiteral("根据LRC滚动")),
        script.ui(QStringLiteral("读完一节经文，字幕滚动一次")), 180, 300, 3000);
    // Has no caption: the period bar takes its place, starting at 480, just where this option ends
    // (180 + 300).
    m_byTime = makeOption(frame, "Optime", QString(), script.ui(QStringLiteral("字幕连续上移")), 180, 660, 300);
    // The handler gets true for the second option, which is scrolling by time, so the value is
    // inverted for the form. A click on Oplrc has id 0, byTime is false and the form gets true.
    pairOptions(m_byLrc, m_byTime, m_form.get(), [this](bool byTime) { m_form->chooseScrollByLrc(!byTime); });

    m_playtime = makeBar(frame, "HPlaytime", settingranges::playtimeMin, settingranges::playtimeMax);
    placeTwips(m_playtime, 480, 680, 2040, 255);
    // The controller has tied the form's playtimeMoved to the scroll follower, so a move here can
    // be seen before OK is pressed.
    connect(m_playtime, &QScrollBar::valueChanged, m_form.get(), &SettingsForm::setPlaytime);
    m_rate = new QLabel(frame);
    m_rate->setObjectName(QStringLiteral("Ltime"));
    placeTwips(m_rate, 2580, 650, 960, 300);
}

void SetupDialog::buildOptions(const Script &script)
{
    auto *language = new QGroupBox(script.ui(QStringLiteral("语言选择：")), this);
    language->setObjectName(QStringLiteral("Frame2"));
    placeTwips(language, 3840, 2700, 3120, 660);
    m_simplified = makeOption(language, "OpJT", script.ui(QStringLiteral("简体中文")), QString(), 180, 280, 1380);
    // The other language's name is written in its own script.
    m_traditional = makeOption(language, "OpFT", QStringLiteral("繁體中文"), QString(), 1620, 280, 1440);
    pairOptions(m_simplified, m_traditional, m_form.get(),
        [this](bool traditional) { m_form->chooseTraditional(traditional); });

    // Background music: its box and slider are placed here by the music's own code.
    m_musicRow = new QWidget(this);
    m_musicRow->setObjectName(QStringLiteral("musicRow"));
    placeTwips(m_musicRow, 3840, 3420, 3120, 360);

    m_handLrc = new QCheckBox(script.ui(QStringLiteral("支持手动RLC")), this);
    m_handLrc->setObjectName(QStringLiteral("CkHandLrc"));
    m_handLrc->setToolTip(script.ui(QStringLiteral("选中时，鼠标点击显示区的的经文时，点击的经文变为LRC的颜色")));
    placeTwips(m_handLrc, 240, 3900, 3480, 300);
    // Uses clicked and not toggled, so setChecked() in refresh() does not come back to the form.
    connect(m_handLrc, &QCheckBox::clicked, m_form.get(), &SettingsForm::setManualLrc);
    m_floating = new QCheckBox(script.ui(QStringLiteral("支持浮动控件")), this);
    m_floating->setObjectName(QStringLiteral("CkCshow"));
    placeTwips(m_floating, 240, 4260, 3480, 300);
    connect(m_floating, &QCheckBox::clicked, m_form.get(), &SettingsForm::setFloatingPanels);
}

void SetupDialog::refresh()
{
    const SettingsForm &form = *m_form;
    // Relies on the four margins having the values 0 to 3, which are also the array indexes.
    for (int i = 0; i < 4; ++i) {
        const auto margin = SettingsForm::Margin(i);
        // setValue() emits valueChanged, which is connected to the form's setter. Without the
        // blocker, showing the state would write to the form again and could start another
        // refresh() inside this one.
        const QSignalBlocker quiet(m_bars[i]);
        m_bars[i]->setValue(form.margin(margin));
        m_values[i]->setText(form.marginText(margin));
    }
    const QRectF text = form.textRect();
    placeTwips(m_shapew, text.left(), text.top(), text.width(), text.height());
    {
        const QSignalBlocker quiet(m_playtime);
        m_playtime->setValue(form.playtime());
    }
    m_playtime->setEnabled(form.playtimeEnabled());
    m_rate->setText(m_controller.rateText(form));
    // Both lines of a pair are needed. Qt ignores setChecked(false) on the checked button of an
    // exclusive group, so when the choice moves to the second option, the first call does nothing
    // and checking the second clears the first.
    m_byLrc->setChecked(form.scrollByLrc());
    m_byTime->setChecked(!form.scrollByLrc());
    m_handLrc->setChecked(form.manualLrc());
    m_floating->setChecked(form.floatingPanels());
    m_simplified->setChecked(!form.traditionalChosen());
    m_traditional->setChecked(form.traditionalChosen());
}

void SetupDialog::accept()
{
    switch (m_controller.accept(*m_form)) {
    case SetupController::Outcome::StoreFailed:
        // The form keeps its entries and the dialog stays open, so the user can try again or
        // cancel.
        messageboxes::error(this, m_script.ui(QStringLiteral("错误")), m_controller.failureText());
        return;
    case SetupController::Outcome::Closed:
        QDialog::accept();
        return;
    case SetupController::Outcome::AskLanguage:
        break;
    }
    // Everything else is already stored and applied; No keeps the dialog open.
    if (!messageboxes::question(
            this, m_controller.languageTitle(), m_controller.languageQuestion(), messageboxes::Default::No))
        return;
    // A failure here concerns the language alone; the other fields were stored by the accept()
    // above and stay so.
    if (!m_controller.changeLanguage(*m_form)) {
        messageboxes::error(this, m_script.ui(QStringLiteral("错误")), m_controller.failureText());
        return;
    }
    QDialog::accept();
}

void SetupDialog::done(int result)
{
    // OK, Cancel, Escape and the window's close button all end in done(), so closed() needs no
    // other place. The base call comes first, so listeners find the dialog already hidden.
    QDialog::done(result);
    emit closed();
}
