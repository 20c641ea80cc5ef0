/*
 * Ties the agreement rule to the page's own lifetime, so coming back to the page starts with a new
 * rule and "disagree" selected again.
 */
#pragma once

#include "installer/AgreementRule.h"
#include "installer/WizardPage.h"

class Prompts;
class QRadioButton;

class PromisePage : public WizardPage {
    Q_OBJECT

public:
    PromisePage(Prompts &prompts, std::function<qint64()> now, QWidget *parent = nullptr);

    QString title() const override { return installertexts::promiseTitle; }
    QString instruction() const override { return installertexts::promiseInstruction; }
    bool acceptNext() override;

private:
    Prompts &m_prompts;
    AgreementRule m_rule;
};
