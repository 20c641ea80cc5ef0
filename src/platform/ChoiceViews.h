#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QListWidget>

class ChoiceList;
class Toggle;

// Widgets that show a ChoiceList / Toggle and hand the operator's choice back to it.
// They never run a handler themselves: the model does, for both paths.
class ChoiceBox : public QComboBox {
    Q_OBJECT

public:
    ChoiceBox(ChoiceList &model, QWidget *parent);

    // Width of the open list: wide enough for every item.
    int popupWidth() const;
    void showPopup() override;

private:
    void reload();
    ChoiceList &m_model;
};

class ChoiceListBox : public QListWidget {
    Q_OBJECT

public:
    ChoiceListBox(ChoiceList &model, QWidget *parent);

private:
    void reload();
    ChoiceList &m_model;
};

class ToggleBox : public QCheckBox {
    Q_OBJECT

public:
    ToggleBox(Toggle &model, const QString &caption, QWidget *parent);

private:
    Toggle &m_model;
};
