#pragma once

#include "installer/InstallerState.h"
#include "installer/TargetChoice.h"
#include "installer/WizardPage.h"

#include <QPointer>
#include <QWidget>

#include <functional>

class Prompts;
class QLabel;
class QPushButton;
class QVBoxLayout;

// The wizard: a fixed-size window with the white header band, the current page and
// "上一步", "下一步", "取消". Only one page exists at a time; pages are made when shown
// and thrown away when left, their values kept in the shared state.
class InstallerWindow : public QWidget {
    Q_OBJECT

public:
    enum Page { welcome, promise, user, explain, setdir, setuping };

    struct Options {
        TargetChoice::FreeSpace freeSpace; // targetfolder::freeMB unless given
        std::function<qint64()> now; // a monotonic clock in ms unless given
        int stageIntervalMs = 500;
    };

    InstallerWindow(InstallerState state, Prompts &prompts, Options options, QWidget *parent = nullptr);
    ~InstallerWindow() override;

    int pageIndex() const { return m_index; }
    WizardPage *page() const { return m_page; }
    QPushButton *backButton() const { return m_back; }
    QPushButton *nextButton() const { return m_next; }
    QPushButton *cancelButton() const { return m_cancel; }
    const InstallerState &state() const { return m_state; }

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void showPage(int index);
    WizardPage *makePage(int index);
    void goNext();
    void updateButtons();
    void endAfterFailure(const QString &message);

    InstallerState m_state;
    Prompts &m_prompts;
    Options m_options;
    int m_index = -1;
    QPointer<WizardPage> m_page;
    bool m_ending = false;
    QLabel *m_title;
    QLabel *m_instruction;
    QVBoxLayout *m_pageArea;
    QPushButton *m_back;
    QPushButton *m_next;
    QPushButton *m_cancel;
};
