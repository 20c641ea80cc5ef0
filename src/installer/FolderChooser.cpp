/*
 * Lets the user pick a folder in a tree rooted at the chosen drive and reports the installation
 * folder made from it. Changing the drive re-roots the tree and clears the selection, so
 * currentFolder() falls back to the drive itself. Accepting sends the result through chosen()
 * before the dialog closes; cancelling sends nothing.
 */
#include "installer/FolderChooser.h"

#include "installer/InstallerTexts.h"
#include "installer/TargetFolder.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QPushButton>
#include <QTreeView>
#include <QVBoxLayout>

FolderChooser::FolderChooser(
    const QString &targetDir, const QStringList &drives, const EditionNames &names, QWidget *parent)
    : QDialog(parent)
    , m_names(names)
    , m_Cbdrive(new QComboBox(this))
    , m_model(new QFileSystemModel(this))
    , m_Dir1(new QTreeView(this))
{
    setWindowTitle(installertexts::chooserCaption);
    m_Cbdrive->setObjectName(QStringLiteral("Cbdrive"));
    m_Dir1->setObjectName(QStringLiteral("Dir1"));
    m_model->setFilter(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden);
    m_model->setRootPath(QDir::rootPath());
    m_Dir1->setModel(m_model);
    // Columns can be hidden only once the model is set; column 0, the name, stays.
    for (int column = 1; column < m_model->columnCount(); ++column)
        m_Dir1->hideColumn(column);
    m_Dir1->header()->hide();
    m_Cbdrive->addItems(drives);

    auto *buttons = new QDialogButtonBox(this);
    buttons->addButton(installertexts::ok, QDialogButtonBox::AcceptRole);
    buttons->addButton(installertexts::cancel, QDialogButtonBox::RejectRole);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_Cbdrive);
    layout->addWidget(m_Dir1);
    layout->addWidget(buttons);
    resize(360, 320);

    const QString drive = targetfolder::driveOf(targetDir);
    m_Cbdrive->setCurrentText(drive);
    // textActivated reports only the user's own choices, so setting the text in code does not root
    // the tree and showDrive() has to be called here.
    showDrive(drive);
    // A target that does not exist yet leaves nothing selected, so just the drive is shown.
    if (QFileInfo(targetDir).isDir())
        showFolder(targetDir);
    connect(m_Cbdrive, &QComboBox::textActivated, this, &FolderChooser::showDrive);
    connect(buttons, &QDialogButtonBox::accepted, this, &FolderChooser::confirm);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

void FolderChooser::showDrive(const QString &root)
{
    m_Dir1->setRootIndex(m_model->index(root));
    m_Dir1->setCurrentIndex(QModelIndex());
}

void FolderChooser::showFolder(const QString &folder)
{
    const QModelIndex index = m_model->index(folder);
    m_Dir1->setCurrentIndex(index);
    m_Dir1->scrollTo(index);
}

QString FolderChooser::currentFolder() const
{
    const QModelIndex current = m_Dir1->currentIndex();
    return current.isValid() ? m_model->filePath(current) : m_Cbdrive->currentText();
}

void FolderChooser::confirm()
{
    emit chosen(targetfolder::fromChosen(currentFolder(), m_names));
    accept();
}
