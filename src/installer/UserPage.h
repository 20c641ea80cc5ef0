/*
 * A wizard page that edits InstallerState through a reference and reports a missing entry through
 * Prompts.
 */
#pragma once

#include "installer/InstallerState.h"
#include "installer/WizardPage.h"

class Prompts;
class QLineEdit;

class UserPage : public WizardPage {
    Q_OBJECT

public:
    UserPage(InstallerState &state, Prompts &prompts, QWidget *parent = nullptr);

    QString title() const override { return installertexts::userTitle; }
    QString instruction() const override { return installertexts::userInstruction; }
    bool acceptNext() override;
    void leave() override;

private:
    /* The state and the prompts are references, so both must outlive the page. */
    InstallerState &m_state;
    Prompts &m_prompts;
    QLineEdit *m_text1;
    QLineEdit *m_text2;
};
