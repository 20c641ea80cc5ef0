#pragma once

#include <QObject>

#include <array>

class PassageHistory;
class QAction;
class QMenu;
class QWidget;
class Script;

// The history menu HistoryJw (one item SaveJw(i) per entry) and the store menu MJsave
// (MsaveJ, MloadJ, MsaveClear) with their Yes/No questions. A failing database
// operation is reported in a message box; the history in memory stays as it was.
class HistoryMenus : public QObject {
    Q_OBJECT

public:
    HistoryMenus(PassageHistory &history, const Script &script, QWidget *parent);

    QMenu *HistoryJw() const { return m_historyMenu; }
    QMenu *MJsave() const { return m_storeMenu; }
    QAction *SaveJw(int i) const { return m_items[i]; }
    QAction *MsaveJ() const { return m_store; }
    QAction *MloadJ() const { return m_load; }
    QAction *MsaveClear() const { return m_clear; }

    // Makes the items of the entries in use visible; false when there is nothing to show
    // or continuous reading runs.
    bool prepareHistoryMenu();
    // Enables the three store items from the history and the stored table.
    void prepareStoreMenu();

    // The item handlers (also reached by triggering the actions).
    void storeClicked();
    void loadClicked();
    void clearClicked();

private:
    PassageHistory &m_history;
    const Script &m_script;
    QWidget *m_parent;
    QMenu *m_historyMenu;
    QMenu *m_storeMenu;
    std::array<QAction *, 16> m_items {};
    QAction *m_store;
    QAction *m_load;
    QAction *m_clear;
};
