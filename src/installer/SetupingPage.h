#pragma once

#include "installer/Installation.h"
#include "installer/InstallerState.h"
#include "installer/WizardPage.h"

#include <QTimer>

class QLabel;

// "正在安装": runs the installation one stage per timer tick, so the window repaints
// and the bar grows between stages.
class SetupingPage : public WizardPage {
    Q_OBJECT

public:
    SetupingPage(const InstallerState &state, int stageIntervalMs, QWidget *parent = nullptr);

    QString title() const override { return installertexts::setupingTitle; }
    QString instruction() const override { return installertexts::setupingInstruction; }
    bool hasBack() const override { return false; }
    bool nextEnabled() const override { return m_installation.stage() == Installation::Stage::Done; }
    bool asksBeforeCancel() const override { return false; }

    const Installation &installation() const { return m_installation; }
    int barWidth() const; // the blue part of the bar, in pixels

signals:
    // The installation could not be completed; the installer ends after telling why.
    void failed(const QString &message);

private:
    void runStage();

    Installation m_installation;
    QTimer m_timer;
    QWidget *m_Pw;
    QWidget *m_Shape1;
    QLabel *m_Label5;
};
