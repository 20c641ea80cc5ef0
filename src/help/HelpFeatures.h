#pragma once

#include <QObject>
#include <QPointer>

class AppCore;
class HelpWindow;
class QLabel;
class QPushButton;
class QWidget;

// The help subsystem on the main window: the button `cmdhelp`, the help window `Dhelp`
// (one at most), the web panel `Pwww` and the questions of the update check.
class HelpFeatures : public QObject {
    Q_OBJECT

public:
    // `window`: the main window; `p1`: the panel the web panel lines up with when the
    // window is maximised; `helpButtonParent`: the panel `cmdhelp` sits on, beside the history buttons.
    HelpFeatures(QWidget &window, AppCore &core, QWidget &p1, QWidget &helpButtonParent);

    // Opens the help window, or brings the open one forward.
    void openHelp();
    HelpWindow *helpWindow() const;
    QPushButton *helpButton() const { return m_helpButton; }
    QWidget *webPanel() const { return m_www; }
    // The update check may ask now: no dialog open over the window, no passage being
    // read aloud in full screen.
    bool mayAskAboutUpdate() const;

signals:
    // The help window closed (the keystroke display forgets the keys held meanwhile).
    void helpClosed();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildWebPanel();
    void placeWebPanel();
    void openSupportSite();

    QWidget &m_window;
    AppCore &m_core;
    QWidget &m_p1;
    QPointer<HelpWindow> m_help;
    QPushButton *m_helpButton = nullptr;
    QWidget *m_www = nullptr;
};
