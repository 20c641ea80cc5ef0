/*
 * Builds a static page once, in its constructor: a bold product line, then one wrapped label per
 * advice text. The state is not kept, so later changes to it do not show here.
 */
#include "installer/WelcomePage.h"

#include <QLabel>
#include <QVBoxLayout>

WelcomePage::WelcomePage(const InstallerState &state, QWidget *parent)
    : WizardPage(parent)
{
    auto *layout = new QVBoxLayout(this);
    auto *Lt = new QLabel(state.productTitle + installertexts::installerSuffix, this);
    Lt->setObjectName(QStringLiteral("Lt"));
    QFont bold = Lt->font();
    bold.setBold(true);
    Lt->setFont(bold);
    layout->addWidget(Lt);
    for (const QString &line : installertexts::welcomeAdvice) {
        auto *advice = new QLabel(line, this);
        advice->setWordWrap(true);
        layout->addWidget(advice);
    }
    layout->addStretch();
}
