/*
 * Lets the user edit two texts prefilled from the shared installer state. acceptNext() insists on
 * the first one, and leave() copies both back.
 */
#include "installer/UserPage.h"

#include "installer/Prompts.h"

#include <QFormLayout>
#include <QLineEdit>

UserPage::UserPage(InstallerState &state, Prompts &prompts, QWidget *parent)
    : WizardPage(parent)
    , m_state(state)
    , m_prompts(prompts)
    , m_text1(new QLineEdit(state.userName, this))
    , m_text2(new QLineEdit(state.churchName, this))
{
    m_text1->setObjectName(QStringLiteral("Text1"));
    m_text2->setObjectName(QStringLiteral("Text2"));
    auto *layout = new QFormLayout(this);
    layout->addRow(installertexts::userNameLabel, m_text1);
    layout->addRow(installertexts::churchLabel, m_text2);
    setFocusProxy(m_text1);
}

// Trimming serves only this test: a name of three spaces is refused, while the second field may
// stay empty.
bool UserPage::acceptNext()
{
    if (!m_text1->text().trimmed().isEmpty())
        return true;
    m_prompts.warn(this, installertexts::warningTitle, installertexts::userNameEmpty);
    m_text1->setFocus();
    return false;
}

void UserPage::leave()
{
    // Stored as typed, with outer spaces kept.
    m_state.userName = m_text1->text();
    m_state.churchName = m_text2->text();
}
