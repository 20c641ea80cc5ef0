#pragma once

#include "help/HelpPages.h"

#include <QDialog>

#include <array>

class QFrame;
class QLabel;
class QPushButton;

// The help window `Dhelp` ("帮助"): the about page `Fhmain` and the manual's 16 page
// pictures, chosen by topic and paged. Modeless; Esc and Alt+F4 close it.
class HelpWindow : public QDialog {
    Q_OBJECT

public:
    struct AboutTexts {
        QString versionName; // shown as 《…》
        bool silentEdition = true;
    };

    HelpWindow(const QString &programFolder, const AboutTexts &about, QWidget *parent = nullptr);

    const HelpPages &pages() const { return m_pages; }
    QPushButton *Cmdmain = nullptr;
    std::array<QPushButton *, HelpPages::topicCount> Cmdsm {};
    QPushButton *CmdUp = nullptr;
    QPushButton *CmdDown = nullptr;
    QLabel *Imagehelp = nullptr;
    QFrame *Fhmain = nullptr;
    QLabel *Lbsoft = nullptr;
    QLabel *Label9 = nullptr;
    QLabel *Label5 = nullptr;
    QLabel *Label7 = nullptr;

signals:
    void closed();
    // The support address was clicked (the owner opens it).
    void supportAddressClicked(const QString &address);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void buildAbout(const AboutTexts &about, QWidget *picbk);
    void refresh();
    void loadPage();

    QString m_programFolder;
    HelpPages m_pages;
};
