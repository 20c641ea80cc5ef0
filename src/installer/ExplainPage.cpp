/*
 * Shows the introduction in a read-only box that fills the page; being plain text, any markup in
 * it appears literally.
 */
#include "installer/ExplainPage.h"

#include <QPlainTextEdit>
#include <QVBoxLayout>

ExplainPage::ExplainPage(const QString &readme, QWidget *parent)
    : WizardPage(parent)
{
    auto *layout = new QVBoxLayout(this);
    auto *text = new QPlainTextEdit(readme, this);
    text->setObjectName(QStringLiteral("readme"));
    text->setReadOnly(true);
    text->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    layout->addWidget(text);
}
