/*
 * Gives the introduction its wizard page: the constructor builds the body, while the overridden
 * methods hand the page's wording to the base class interface.
 */
#pragma once

#include "installer/WizardPage.h"

class ExplainPage : public WizardPage {
    Q_OBJECT

public:
    // `readme`: the distribution's introduction.
    explicit ExplainPage(const QString &readme, QWidget *parent = nullptr);

    QString caption() const override { return installertexts::explainCaption; }
    QString title() const override { return installertexts::explainTitle; }
    QString instruction() const override { return installertexts::explainInstruction; }
};
