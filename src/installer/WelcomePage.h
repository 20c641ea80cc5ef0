/*
 * An opening page that needs the state only while it is constructed and offers no way back.
 */
#pragma once

#include "installer/InstallerState.h"
#include "installer/WizardPage.h"

class WelcomePage : public WizardPage {
    Q_OBJECT

public:
    explicit WelcomePage(const InstallerState &state, QWidget *parent = nullptr);

    QString title() const override { return installertexts::welcomeTitle; }
    QString instruction() const override { return installertexts::welcomeInstruction; }
    bool hasBack() const override { return false; }
};
