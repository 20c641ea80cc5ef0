#pragma once

#include <QWidget>

class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QTableView;
class Script;
class SearchResultModel;
class SearchSession;

// The search window `find`: scope selectors, search line, result grid `MShg`, and the
// collected verses with their copy and show commands. A view over a SearchSession.
class FindWindow : public QWidget {
    Q_OBJECT

public:
    FindWindow(SearchSession &session, const Script &script, QWidget *owner);

    // "显示并退出" is offered only while continuous reading is not running.
    void setShowAllowed(bool allowed);
    // Runs the search of the session's text, keeping the window disabled meanwhile.
    void runSearch();
    QTableView *grid() const { return MShg; }

signals:
    // The window closes; its search text goes back to the main window.
    void closing(const QString &text);

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void buildControls();
    void searchClicked();
    void collectCurrent();
    void copySelection();
    void refreshCollected();
    void applyRowHeights();
    void updateJoinButton();

    SearchSession &m_session;
    const Script &m_script;
    SearchResultModel *m_model = nullptr;

    QLineEdit *Textfind = nullptr;
    QPushButton *Cmdfind = nullptr;
    QLabel *Lbn = nullptr;
    QLabel *Lfding = nullptr;
    QTableView *MShg = nullptr;
    QListWidget *Listjj = nullptr;
    QPlainTextEdit *Textjw = nullptr;
    QPushButton *Cmdjoin = nullptr;
    QPushButton *Cmddel = nullptr;
    QPushButton *Cmdcopyw = nullptr;
    QPushButton *Cmdcopyj = nullptr;
    QPushButton *Cmdshow = nullptr;
};
