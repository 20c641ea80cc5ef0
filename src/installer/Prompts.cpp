/*
 * Shows modal message boxes with Chinese button labels and blocks in exec() until they are
 * answered.
 */
#include "installer/Prompts.h"

#include "installer/InstallerTexts.h"

#include <QMessageBox>
#include <QPushButton>

void Prompts::warn(QWidget *parent, const QString &title, const QString &text)
{
    QMessageBox box(QMessageBox::Warning, title, text, QMessageBox::Ok, parent);
    box.button(QMessageBox::Ok)->setText(installertexts::ok);
    box.exec();
}

bool Prompts::ask(QWidget *parent, const QString &title, const QString &text)
{
    QMessageBox box(QMessageBox::Question, title, text, QMessageBox::Yes | QMessageBox::No, parent);
    box.button(QMessageBox::Yes)->setText(QStringLiteral("是"));
    box.button(QMessageBox::No)->setText(QStringLiteral("否"));
    // Enter picks No, and Escape counts as No too, so an accidental key press never confirms the
    // question.
    box.setDefaultButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}
