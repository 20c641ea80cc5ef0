/*
 * Ties three stock Qt widgets to their models in both directions: model signals update what is
 * shown, and the operator's gestures go back to the model as a choice. Updates that come from the
 * model run under a QSignalBlocker, so showing a value does not make the widget announce it as a
 * new one. The constructors keep a reference to the model, so it must outlive the widget's use of
 * it.
 */
#include "platform/ChoiceViews.h"

#include "selection/ChoiceList.h"

#include <QSignalBlocker>

ChoiceBox::ChoiceBox(ChoiceList &model, QWidget *parent)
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
    connect(this, &QComboBox::activated, &model, &ChoiceList::choose);
}

// Filling an empty box can move its current entry, so the index is fetched from the model last.
void ChoiceBox::reload()
{
    const QSignalBlocker blocker(this);
    clear();
    addItems(m_model.items());
    setCurrentIndex(m_model.index());
}

ChoiceListBox::ChoiceListBox(ChoiceList &model, QWidget *parent)
    : QListWidget(parent)
    , m_model(model)
{
    reload();
    connect(&model, &ChoiceList::itemsChanged, this, &ChoiceListBox::reload);
    connect(&model, &ChoiceList::indexChanged, this, [this](int index) {
        const QSignalBlocker blocker(this);
        setCurrentRow(index);
    });
    connect(this, &QListWidget::itemClicked, this, [this](QListWidgetItem *item) { m_model.choose(row(item)); });
}

void ChoiceListBox::reload()
{
    const QSignalBlocker blocker(this);
    clear();
    addItems(m_model.items());
    setCurrentRow(m_model.index());
}

ToggleBox::ToggleBox(Toggle &model, const QString &caption, QWidget *parent)
    : QCheckBox(caption, parent)
    , m_model(model)
{
    setChecked(model.isChecked());
    connect(&model, &Toggle::clicked, this, [this](int value) {
        const QSignalBlocker blocker(this);
        setChecked(value == 1);
    });
    // Unlike `toggled`, `clicked` is not emitted by setChecked(), so an update from the model is
    // not sent back.
    connect(this, &QCheckBox::clicked, &model, [this](bool checked) { m_model.setValue(checked ? 1 : 0); });
}
