/*
 * Binds a combo box, a list box and a check box to their models in both directions. The operator's
 * action calls a function given at construction, which changes the model or asks its owner to; the
 * model's signal then updates the widget. The widget's own signals are blocked during that update,
 * so it cannot come back as a new choice. The models are held by reference and must outlive the
 * widgets' use of them.
 */
#include "selection/ChoiceViews.h"

#include "selection/ChoiceList.h"

#include <QAbstractItemView>
#include <QSignalBlocker>
#include <QStyle>

#include <algorithm>

ChoiceBox::ChoiceBox(ChoiceList &model, QWidget *parent)
    : ChoiceBox(
        model, [&model](int index) { model.choose(index); }, parent)
{
    // Only this constructor has a model it may change, so only here does highlighting an entry
    // reach pointAt().
    connect(this, &QComboBox::highlighted, &model, &ChoiceList::pointAt);
}

ChoiceBox::ChoiceBox(const ChoiceList &model, Choose choose, QWidget *parent)
    : QComboBox(parent)
    , m_model(model)
{
    reload();
    connect(&model, &ChoiceList::itemsChanged, this, &ChoiceBox::reload);
    connect(&model, &ChoiceList::indexChanged, this, [this](int index) {
        const QSignalBlocker blocker(this);
        setCurrentIndex(index);
    });
    // `activated` comes only from the operator, also for the entry already shown.
    connect(this, &QComboBox::activated, this, std::move(choose));
}

int ChoiceBox::popupWidth() const
{
    // The narrow verse selectors would cut their numbers off: the list is as wide as its
    // widest item, its margins and a scroll bar, never narrower than the box.
    const QFontMetrics metrics(view()->font());
    int widest = 0;
    for (const QString &item : m_model.items())
        widest = std::max(widest, metrics.horizontalAdvance(item));
    const int frame = 2 * view()->frameWidth() + 4 * style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this);
    const int scrollBar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    return std::max(width(), widest + frame + scrollBar + metrics.averageCharWidth() * 2);
}

void ChoiceBox::showPopup()
{
    // Measured at each opening, since the items may have changed after the last one.
    view()->setMinimumWidth(popupWidth());
    QComboBox::showPopup();
}

void ChoiceBox::reload()
{
    const QSignalBlocker blocker(this);
    clear();
    addItems(m_model.items());
    // Qt selects the first entry when items enter an empty combo box, so the model's index,
    // possibly -1, is set last.
    setCurrentIndex(m_model.index());
}

ChoiceListBox::ChoiceListBox(ChoiceList &model, QWidget *parent)
    : ChoiceListBox(
        model, [&model](int index) { model.choose(index); }, parent)
{
}

ChoiceListBox::ChoiceListBox(const ChoiceList &model, ChoiceBox::Choose choose, QWidget *parent)
    : QListWidget(parent)
    , m_model(model)
{
    reload();
    connect(&model, &ChoiceList::itemsChanged, this, &ChoiceListBox::reload);
    connect(&model, &ChoiceList::indexChanged, this, [this](int index) {
        const QSignalBlocker blocker(this);
        setCurrentRow(index);
    });
    // itemClicked also comes for the row already selected, so choosing it again still calls
    // choose.
    connect(this, &QListWidget::itemClicked, this,
        [this, choose = std::move(choose)](QListWidgetItem *item) { choose(row(item)); });
}

void ChoiceListBox::reload()
{
    const QSignalBlocker blocker(this);
    clear();
    addItems(m_model.items());
    setCurrentRow(m_model.index());
}

ToggleBox::ToggleBox(Toggle &model, const QString &caption, QWidget *parent)
    : ToggleBox(
        model, [&model](bool checked) { model.setValue(checked ? 1 : 0); }, caption, parent)
{
}

ToggleBox::ToggleBox(const Toggle &model, Set set, const QString &caption, QWidget *parent)
    : QCheckBox(caption, parent)
{
    setChecked(model.isChecked());
    connect(&model, &Toggle::clicked, this, [this](int value) {
        const QSignalBlocker blocker(this);
        setChecked(value == 1);
    });
    // A refused change leaves the box showing the model's value.
    connect(this, &QCheckBox::clicked, this, [this, &model, set = std::move(set)](bool checked) {
        set(checked);
        // By now Qt has flipped the box itself; reading the model again undoes that when set()
        // changed nothing.
        const QSignalBlocker blocker(this);
        setChecked(model.isChecked());
    });
}
