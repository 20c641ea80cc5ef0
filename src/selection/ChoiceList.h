#pragma once

#include <QObject>
#include <QStringList>

// The state behind a drop-down list or list box: its items and the chosen index (-1:
// nothing chosen). Choosing from code and choosing by hand take the same path: both
// end in chosen(), also when the index does not change, so a cascade hanging off a
// list always runs. Views (ChoiceBox, ChoiceListBox) only mirror it.
class ChoiceList : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    const QStringList &items() const { return m_items; }
    int count() const { return int(m_items.size()); }
    int index() const { return m_index; }
    bool hasChoice() const { return m_index >= 0; }
    QString text() const { return hasChoice() ? m_items[m_index] : QString(); }
    QString itemText(int k) const { return k >= 0 && k < count() ? m_items[k] : QString(); }

    // Replaces the items; nothing is chosen afterwards and no handler runs.
    void setItems(const QStringList &items);
    void clear() { setItems({}); }

    // Chooses entry k and runs the handlers, as the operator's choice does. An index
    // outside the list is ignored.
    void choose(int k);
    // Moves the choice without running the handlers (restoring a stored value that
    // has no handler yet).
    void setIndexQuietly(int k);
    // The operator points at entry k of the open list without choosing it (yet).
    void pointAt(int k);

signals:
    void itemsChanged();
    void indexChanged(int index);
    void chosen(int index);
    void pointedAt(int index);

private:
    QStringList m_items;
    int m_index = -1;
};

// The state behind a check box: 0 or 1. Setting a new value runs the click handler;
// setting the same value does nothing, as with a check box.
class Toggle : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    int value() const { return m_value; }
    bool isChecked() const { return m_value == 1; }
    void setValue(int value);
    // A click by hand always flips the value.
    void click() { setValue(m_value == 1 ? 0 : 1); }

signals:
    void clicked(int value);

private:
    int m_value = 0;
};
