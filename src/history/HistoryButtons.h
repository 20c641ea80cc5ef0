#pragma once

#include <QWidget>

class HistoryMenus;
class PassageHistory;
class QToolButton;
class Script;

// CmdSave (left button: the history menu, right button: the store menu), CmdSaveP
// (back) and CmdSaveN (forward), in a row for panel P1. The step buttons mirror the
// history's enabled states.
class HistoryButtons : public QWidget {
    Q_OBJECT

public:
    HistoryButtons(PassageHistory &history, const Script &script, QWidget *parent);

    QToolButton *CmdSave() const { return m_save; }
    QToolButton *CmdSaveP() const { return m_back; }
    QToolButton *CmdSaveN() const { return m_forward; }
    HistoryMenus &menus() const { return *m_menus; }

signals:
    // A menu closed or a step ran: the main window hands the focus on.
    void handlerDone();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void refresh();

    PassageHistory &m_history;
    HistoryMenus *m_menus;
    QToolButton *m_save;
    QToolButton *m_back;
    QToolButton *m_forward;
};
