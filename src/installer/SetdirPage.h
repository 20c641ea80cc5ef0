/*
 * Couples the target folder and its space figures to the wizard through a TargetChoice that
 * belongs to the page.
 */
#pragma once

#include "installer/InstallerState.h"
#include "installer/TargetChoice.h"
#include "installer/WizardPage.h"

class FolderChooser;
class Prompts;
class QLabel;
class QLineEdit;
class QPushButton;

class SetdirPage : public WizardPage {
    Q_OBJECT

public:
    SetdirPage(InstallerState &state, Prompts &prompts, TargetChoice::FreeSpace freeSpace, QWidget *parent = nullptr);

    QString title() const override { return installertexts::setdirTitle; }
    QString instruction() const override { return installertexts::setdirInstruction; }
    // Follows the latest measurement; the window asks again when nextEnabledChanged() is emitted.
    bool nextEnabled() const override { return m_choice.enoughSpace(); }
    bool acceptNext() override;
    void leave() override;

    const TargetChoice &choice() const { return m_choice; }
    // "更改...": opens the folder chooser (window-modal) and returns it.
    FolderChooser *openChooser();

private:
    void showFigures();

    // Refers to the window's state, which must outlive the page; written in leave().
    InstallerState &m_state;
    Prompts &m_prompts;
    // Holds the folder while the page is open; until leave() the shared state keeps the earlier
    // one.
    TargetChoice m_choice;
    QLineEdit *m_Textdir;
    QLabel *m_Lbfree;
    QLabel *m_warning;
};
