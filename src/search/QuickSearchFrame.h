#pragma once

#include <QGroupBox>

class QLineEdit;
class QPushButton;
class QuickSearch;
class Script;

// Frame Ffind "经文查找：" of panel P3: the search line `Textfind`, the scope selectors
// `Cbsj`, `Cbfgp` and `Cbfind` (views of the quick search's own scope, which the search
// window takes when it opens) and the button `Cmdfind`. Enter or the button submits.
class QuickSearchFrame : public QGroupBox {
    Q_OBJECT

public:
    QuickSearchFrame(QuickSearch &quick, const Script &script, QWidget *parent);

    QLineEdit *searchText() const { return m_text; }
    QPushButton *findButton() const { return m_find; }

private:
    QLineEdit *m_text;
    QPushButton *m_find;
};
