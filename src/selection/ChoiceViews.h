#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QListWidget>

#include <functional>

class ChoiceList;
class Toggle;

// Widgets that show a ChoiceList / Toggle and hand the operator's choice back: to the
// model itself, or to the operation of the model's owner (the verse groups keep their
// lists private). They never run a handler themselves: the model does, for both paths.
class ChoiceBox : public QComboBox {
    Q_OBJECT

public:
    using Choose = std::function<void(int index)>;
    ChoiceBox(ChoiceList &model, QWidget *parent);
    ChoiceBox(const ChoiceList &model, Choose choose, QWidget *parent);

    // Width of the open list: wide enough for every item.
    int popupWidth() const;
    void showPopup() override;

private:
    void reload();
    const ChoiceList &m_model;
};

class ChoiceListBox : public QListWidget {
    Q_OBJECT

public:
    ChoiceListBox(ChoiceList &model, QWidget *parent);
    ChoiceListBox(const ChoiceList &model, ChoiceBox::Choose choose, QWidget *parent);

private:
    void reload();
    const ChoiceList &m_model;
};

class ToggleBox : public QCheckBox {
    Q_OBJECT

public:
    using Set = std::function<void(bool checked)>;
    ToggleBox(Toggle &model, const QString &caption, QWidget *parent);
    ToggleBox(const Toggle &model, Set set, const QString &caption, QWidget *parent);
};
