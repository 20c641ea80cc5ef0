/*
 * Shows the agreement above two radio buttons and lets an AgreementRule decide whether the wizard
 * may go on. The choice reaches the rule as soon as it is made, and acceptNext() turns each
 * refusal into a notice that leaves the page in place.
 */
#include "installer/PromisePage.h"

#include "installer/Prompts.h"

#include <QPlainTextEdit>
#include <QRadioButton>
#include <QVBoxLayout>

PromisePage::PromisePage(Prompts &prompts, std::function<qint64()> now, QWidget *parent)
    : WizardPage(parent)
    , m_prompts(prompts)
    , m_rule(std::move(now))
{
    auto *layout = new QVBoxLayout(this);
    auto *text = new QPlainTextEdit(installertexts::agreement.join(QStringLiteral("\n\n")), this);
    text->setReadOnly(true);
    layout->addWidget(text);
    auto *agree = new QRadioButton(installertexts::agree, this);
    agree->setObjectName(QStringLiteral("agree"));
    auto *disagree = new QRadioButton(installertexts::disagree, this);
    disagree->setObjectName(QStringLiteral("disagree"));
    // Agreement has to be an active choice.
    disagree->setChecked(true);
    layout->addWidget(agree);
    layout->addWidget(disagree);
    // Radio buttons with one parent exclude each other, so choosing "disagree" switches "agree"
    // off and this connection covers both.
    connect(agree, &QRadioButton::toggled, this, [this](bool on) { m_rule.setAgreed(on); });
}

bool PromisePage::acceptNext()
{
    switch (m_rule.next()) {
    case AgreementRule::Answer::TooSoon:
        m_prompts.warn(this, installertexts::noticeTitle, installertexts::readFirst);
        return false;
    case AgreementRule::Answer::NotAgreed:
        m_prompts.warn(this, installertexts::noticeTitle, installertexts::mustAgree);
        return false;
    case AgreementRule::Answer::Go:
        return true;
    }
    return false;
}
