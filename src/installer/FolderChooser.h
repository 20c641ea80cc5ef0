#pragma once

#include "installer/EditionNames.h"

#include <QDialog>

class QComboBox;
class QFileSystemModel;
class QTreeView;

// "选择安装目录" (`menddir`): a file system and a folder on it; "确定" makes the folder
// the installation folder (with the program's name appended).
class FolderChooser : public QDialog {
    Q_OBJECT

public:
    FolderChooser(
        const QString &targetDir, const QStringList &drives, const EditionNames &names, QWidget *parent = nullptr);

    // Points the folder list at `folder` (as the user's click does).
    void showFolder(const QString &folder);
    QString currentFolder() const;

signals:
    void chosen(const QString &targetDir);

private:
    void showDrive(const QString &root);
    void confirm();

    EditionNames m_names;
    QComboBox *m_Cbdrive;
    QFileSystemModel *m_model;
    QTreeView *m_Dir1;
};
