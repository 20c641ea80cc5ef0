/*
 * Builds the rows of selectors and the list boxes below them, and binds each to its counterpart in
 * the verse groups, so the panel holds no choices of its own. Choices reach the groups through
 * callbacks given to the widgets; focus changes and clicks on row numbers arrive through the event
 * filter. In return, the groups signal a new current group, which recolours the numbers, and a
 * change of the lock, which enables or disables the selectors and lists.
 */
#include "selection/VerseGroupPanel.h"

#include "data/Script.h"
#include "platform/WidgetGeometry.h"
#include "selection/ChoiceViews.h"
#include "selection/VerseGroups.h"

#include <QEvent>
#include <QLabel>
#include <QMouseEvent>

namespace {

const char *const groupNumbers[] = { "1.", "2.", "3.", "4." };

} // namespace

VerseGroupPanel::VerseGroupPanel(VerseGroups &groups, const Script &script, QWidget *parent)
    : QFrame(parent)
    , m_groups(groups)
{
    setObjectName(QStringLiteral("P2"));
    QFont small = font();
    small.setPointSizeF(9);
    setFont(small);
    // The selectors are narrow; a slim arrow leaves room for three-digit numbers.
    Q_INIT_RESOURCE(assets);
    // The arrow image lives in the compiled-in resources, which therefore have to be registered
    // before this style sheet uses it.
    setStyleSheet(QStringLiteral("QComboBox { padding: 0px 0px 0px 3px; }"
                                 "QComboBox::drop-down { width: 11px; border: 0px; }"
                                 "QComboBox::down-arrow { image: url(:/sorvel/arrow-down.png); }"));

    for (int g = 0; g < 4; ++g) {
        Row &row = m_rows[g];
        // Rows start at 120, 720, 1320 and 1920 twips; the last one ends at 1920 + 330 = 2250,
        // just above the lists at 2280.
        const double top = 120 + 600 * g;

        row.Lbnum = new QLabel(QString::fromLatin1(groupNumbers[g]), this);
        QFont bold = small;
        bold.setBold(true);
        row.Lbnum->setFont(bold);
        row.Lbnum->setToolTip(script.ui(QStringLiteral("当前经文组合框（红色）_Ctrl+数字")));
        placeTwips(row.Lbnum, 120, top + 30, 195, 300);
        // A QLabel has no clicked signal, so eventFilter watches for the mouse release.
        row.Lbnum->installEventFilter(this);

        row.Checkzj = new ToggleBox(
            groups.showBox(g), [&groups, g](bool on) { groups.setShown(g, on); }, QString(), this);
        row.Checkzj->setToolTip(script.ui(QStringLiteral("是否显示此处经文")));
        placeTwips(row.Checkzj, 320, top, 255, 330);
        row.Checkzj->installEventFilter(this);

        auto addBox = [&](VerseGroups::Level level, const QString &tip, double left, double width) {
            // The row number and level are captured by value because they are gone when the
            // callback runs; the groups are captured by reference and have to outlive the panel.
            auto *box = new ChoiceBox(
                groups.selector(g, level), [&groups, g, level](int k) { groups.choose(g, level, k); }, this);
            box->setToolTip(script.ui(tip));
            placeTwips(box, left, top, width, 330);
            box->installEventFilter(this);
            return box;
        };
        row.Cbgp = addBox(VerseGroups::Category, QStringLiteral("选择书卷类型"), 560, 855);
        row.Cbbook = addBox(VerseGroups::Book, QStringLiteral("选择书卷"), 1400, 615);
        row.Cbz = addBox(VerseGroups::Chapter, QStringLiteral("选择章数"), 2000, 615);
        row.Cbj = addBox(VerseGroups::FirstVerse, QStringLiteral("选择起始节数"), 2600, 615);
        row.Cbjend = addBox(VerseGroups::LastVerse, QStringLiteral("选择结束节数"), 3440, 495);

        auto *arrow = new QLabel(QStringLiteral("→"), this);
        QFont arrowFont = small;
        arrowFont.setPointSizeF(10.5);
        arrow->setFont(arrowFont);
        arrow->setStyleSheet(QStringLiteral("color: #800000;"));
        placeTwips(arrow, 3200, top + 30, 255, 300);
    }

    // Indexed by level in the loop below, so the entries have to follow the order of
    // VerseGroups::Level.
    const struct {
        double left;
        double width;
    } lists[] = { { 80, 975 }, { 1040, 975 }, { 2000, 615 }, { 2600, 615 }, { 3320, 615 } };
    for (int level = 0; level < VerseGroups::levelCount; ++level) {
        const auto listLevel = VerseGroups::Level(level);
        auto *list = new ChoiceListBox(
            groups.listBox(listLevel), [&groups, listLevel](int k) { groups.chooseInList(listLevel, k); }, this);
        list->setStyleSheet(QStringLiteral("QListWidget { background: #FFFFC0; }"));
        // The horizontal placement is stored on the widget so that setListHeightTwips can place
        // the list again with another height.
        list->setProperty("leftTwips", lists[level].left);
        list->setProperty("widthTwips", lists[level].width);
        m_lists[level] = list;
    }
    setListHeightTwips(2400);

    connect(&groups, &VerseGroups::currentGroupChanged, this, &VerseGroupPanel::showCurrent);
    // The groups refuse every change while locked; the selectors show it.
    connect(&groups, &VerseGroups::lockedChanged, this, [this](bool locked) { setSelectorsEnabled(!locked); });
    // The signals report later changes only, so the starting state is applied by hand.
    showCurrent(groups.curGroup());
    setSelectorsEnabled(!groups.locked());
}

void VerseGroupPanel::setListHeightTwips(double height)
{
    for (ChoiceListBox *list : m_lists)
        placeTwips(list, list->property("leftTwips").toDouble(), 2280, list->property("widthTwips").toDouble(), height);
}

void VerseGroupPanel::setSelectorsEnabled(bool enabled)
{
    // The number labels stay enabled: a click can still make a group current while the groups are
    // locked, though its request to show the group is refused.
    for (const Row &row : m_rows) {
        for (QWidget *selector :
            std::initializer_list<QWidget *> { row.Checkzj, row.Cbgp, row.Cbbook, row.Cbz, row.Cbj, row.Cbjend })
            selector->setEnabled(enabled);
    }
    for (ChoiceListBox *list : m_lists)
        list->setEnabled(enabled);
}

void VerseGroupPanel::showCurrent(int current)
{
    for (int g = 0; g < 4; ++g)
        m_rows[g].Lbnum->setStyleSheet(
            g == current ? QStringLiteral("color: #FF0000;") : QStringLiteral("color: #000000;"));
}

bool VerseGroupPanel::eventFilter(QObject *watched, QEvent *event)
{
    for (int g = 0; g < 4; ++g) {
        const Row &row = m_rows[g];
        if (watched == row.Lbnum && event->type() == QEvent::MouseButtonRelease) {
            m_groups.numberClicked(g);
            // The release is consumed here, whereas focus events continue to the widget below,
            // which still needs them.
            return true;
        }
        if (event->type() != QEvent::FocusIn)
            continue;
        // The show box makes its group current directly, while the five selectors report their
        // focus through selectorFocused.
        if (watched == row.Checkzj)
            m_groups.MakeCurrent(g);
        else if (watched == row.Cbgp || watched == row.Cbbook || watched == row.Cbz || watched == row.Cbj
            || watched == row.Cbjend)
            m_groups.selectorFocused(g);
    }
    return QFrame::eventFilter(watched, event);
}
