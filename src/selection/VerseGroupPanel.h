#pragma once

#include <QFrame>

#include <array>

class QLabel;
class Script;
class VerseGroups;
class ChoiceBox;
class ChoiceListBox;
class ToggleBox;

// Panel P2: the four rows of verse-group selectors and the five list boxes under them.
class VerseGroupPanel : public QFrame {
    Q_OBJECT

public:
    VerseGroupPanel(VerseGroups &groups, const Script &script, QWidget *parent);

    struct Row {
        QLabel *Lbnum;
        ToggleBox *Checkzj;
        ChoiceBox *Cbgp;
        ChoiceBox *Cbbook;
        ChoiceBox *Cbz;
        ChoiceBox *Cbj;
        ChoiceBox *Cbjend;
    };
    const Row &row(int g) const { return m_rows[g]; }
    ChoiceListBox *listBox(int level) const { return m_lists[level]; } // 0 Listgp .. 4 Listjend

    // The list boxes stretch with the panel.
    void setListHeightTwips(double height);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void showCurrent(int g);
    // Every selector and list box: disabled while the groups are locked.
    void setSelectorsEnabled(bool enabled);

    VerseGroups &m_groups;
    std::array<Row, 4> m_rows {};
    std::array<ChoiceListBox *, 5> m_lists {};
};
