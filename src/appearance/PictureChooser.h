#pragma once

#include <QDialog>

class QComboBox;
class QFileSystemModel;
class QLabel;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QTreeView;
class Script;
class TextStyle;

// The picture chooser Dfile ("选择背景图"): a drive list, a folder tree, the picture
// files of the chosen folder and a preview. Double-clicking a file applies it and keeps
// the chooser open; "确定" applies the selected file and closes; "取消" closes.
class PictureChooser : public QDialog {
    Q_OBJECT

public:
    // Opens at `programFolder`/背景图 when it exists, else at the root of its drive.
    PictureChooser(TextStyle &style, const Script &script, const QString &programFolder, QWidget *parent);

    QString folder() const { return m_folder; }
    void openFolder(const QString &folder);
    QListWidget *files() const { return m_files; }
    QTreeView *folderTree() const { return m_tree; }
    QPushButton *okButton() const { return m_ok; }
    QLabel *preview() const { return m_preview; }
    QString selectedPath() const;

signals:
    // The chooser closed (the keystroke display forgets its pressed keys).
    void closed();

protected:
    void done(int result) override;

private:
    void fileClicked(QListWidgetItem *item);
    // Whether `path` is the open folder or one of the folders it lies in.
    bool onTheWay(const QString &path) const;
    void showFolderInTree();

    TextStyle &m_style;
    QComboBox *m_drives;
    QFileSystemModel *m_folders;
    QTreeView *m_tree;
    QListWidget *m_files;
    QLabel *m_preview;
    QPushButton *m_ok;
    QString m_folder;
    bool m_sortPending = false; // a folder on the way to m_folder was read, not yet sorted
};
