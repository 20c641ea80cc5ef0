/*
 * Lets the user pick the installation folder and prepares it for copying. Each new folder goes
 * through m_choice, whose changed() signal refreshes the figures and tells the window to look at
 * nextEnabled() again. Next then checks the folder and clears an old program from it, and leave()
 * saves the folder for the copying page.
 */
#include "installer/SetdirPage.h"

#include "installer/FolderChooser.h"
#include "installer/Prompts.h"
#include "installer/TargetFolder.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

SetdirPage::SetdirPage(InstallerState &state, Prompts &prompts, TargetChoice::FreeSpace freeSpace, QWidget *parent)
    : WizardPage(parent)
    , m_state(state)
    , m_prompts(prompts)
    , m_choice(state.requiredMB, std::move(freeSpace))
    , m_Textdir(new QLineEdit(this))
    , m_Lbfree(new QLabel(this))
    , m_warning(new QLabel(installertexts::notEnoughSpace, this))
{
    m_Textdir->setObjectName(QStringLiteral("Textdir"));
    m_Textdir->setReadOnly(true);
    m_Lbfree->setObjectName(QStringLiteral("Lbfree"));
    m_warning->setObjectName(QStringLiteral("warning"));
    m_warning->setStyleSheet(QStringLiteral("color: red"));
    auto *change = new QPushButton(installertexts::change, this);
    change->setObjectName(QStringLiteral("change"));
    auto *Lbmainspace = new QLabel(QString::number(state.requiredMB) + installertexts::megabytes, this);
    Lbmainspace->setObjectName(QStringLiteral("Lbmainspace"));

    auto *layout = new QGridLayout(this);
    layout->addWidget(new QLabel(installertexts::installTo.arg(state.productTitle), this), 0, 0, 1, 3);
    layout->addWidget(m_Textdir, 1, 0, 1, 2);
    layout->addWidget(change, 1, 2);
    layout->addWidget(new QLabel(installertexts::requiredLabel, this), 2, 0);
    layout->addWidget(Lbmainspace, 2, 1);
    layout->addWidget(new QLabel(installertexts::freeLabel, this), 3, 0);
    layout->addWidget(m_Lbfree, 3, 1);
    layout->addWidget(m_warning, 4, 0, 1, 3);
    layout->setRowStretch(5, 1);
    layout->setColumnStretch(1, 1);

    // Connected before setTarget() below, so the first target already fills in the labels and the
    // warning.
    connect(&m_choice, &TargetChoice::changed, this, &SetdirPage::showFigures);
    connect(change, &QPushButton::clicked, this, &SetdirPage::openChooser);
    // Paths under six characters, the empty one included, give way to the default: "/opt" has four
    // and is replaced, "/opt/x" has six and is kept.
    const QString target
        = state.targetDir.size() < 6 ? targetfolder::defaultTarget(state.folders, state.names) : state.targetDir;
    m_choice.setTarget(target);
}

void SetdirPage::showFigures()
{
    m_Textdir->setText(m_choice.target());
    m_Lbfree->setText(QString::number(m_choice.freeMB()) + installertexts::megabytes);
    m_warning->setVisible(!m_choice.enoughSpace());
    emit nextEnabledChanged();
}

// open() returns at once, so the choice arrives later through chosen(). The chooser deletes itself
// when closed, and callers must not keep the pointer beyond that.
FolderChooser *SetdirPage::openChooser()
{
    auto *chooser = new FolderChooser(m_choice.target(), targetfolder::drives(m_state.folders), m_state.names, this);
    chooser->setAttribute(Qt::WA_DeleteOnClose);
    connect(chooser, &FolderChooser::chosen, &m_choice, &TargetChoice::setTarget);
    chooser->open();
    return chooser;
}

bool SetdirPage::acceptNext()
{
    const QString target = m_choice.target();
    // This check must come first, because clearOldProgram() deletes inside the target and must not
    // touch a refused folder.
    if (const QString refused = targetfolder::refusal(target, m_state.folders); !refused.isEmpty()) {
        m_prompts.warn(this, installertexts::warningTitle, refused);
        return false;
    }
    // The old program is removed here, before the copying page exists, so a busy program leaves
    // the user on this page to try again.
    if (const QString busy = targetfolder::clearOldProgram(target, m_state.names); !busy.isEmpty()) {
        m_prompts.warn(this, installertexts::interruptedTitle, busy);
        return false;
    }
    return true;
}

// Runs on Back as well as on Next, so the folder is still there when the user returns.
void SetdirPage::leave()
{
    m_state.targetDir = m_choice.target();
}
