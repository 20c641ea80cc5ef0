/*
 * Lets the operator browse folders, preview a picture and apply it as the background. Drive box,
 * tree and start-up all go through openFolder(), which sets m_folder and brings the three lists in
 * line with it. File names in the list are relative, so each path is built from m_folder at the
 * moment of use. Because the folder model loads in the background, the tree position is set again
 * as its signals arrive. The path is applied through the style object, and every way of closing
 * ends in done().
 */
#include "appearance/PictureChooser.h"

#include "appearance/TextStyle.h"
#include "data/Script.h"
#include "platform/WidgetGeometry.h"

#include <QComboBox>
#include <QDir>
#include <QFileSystemModel>
#include <QImageReader>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStorageInfo>
#include <QTreeView>

#include <utility>

namespace {

const QStringList pictureFiles { QStringLiteral("*.jpg"), QStringLiteral("*.bmp"), QStringLiteral("*.gif") };
constexpr double previewWidth = 3600;
constexpr double previewHeight = 2700;

// The root of the volume holding the path, in the form the drive box lists; the system root when
// the volume cannot be determined.
QString rootOf(const QString &path)
{
    const QStorageInfo storage(path);
    return storage.isValid() ? storage.rootPath() : QDir::rootPath();
}

} // namespace

PictureChooser::PictureChooser(TextStyle &style, const Script &script, const QString &programFolder, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint)
    , m_style(style)
{
    setObjectName(QStringLiteral("Dfile"));
    setWindowTitle(script.ui(QStringLiteral("选择背景图")));
    // The main window stays usable, so a picture applied by double-click can be judged with the
    // chooser open.
    setModal(false);
    setFixedSize(sizeTwips(7800, 3600));

    m_drives = new QComboBox(this);
    m_drives->setObjectName(QStringLiteral("Drive1"));
    placeTwips(m_drives, 120, 120, 3600, 330);
    for (const QStorageInfo &volume : QStorageInfo::mountedVolumes())
        if (volume.isValid() && volume.isReady())
            m_drives->addItem(volume.rootPath());

    m_folders = new QFileSystemModel(this);
    // The tree shows folders only; files come from a separate listing in openFolder().
    m_folders->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot);
    m_folders->setRootPath(QDir::rootPath());
    m_tree = new QTreeView(this);
    m_tree->setObjectName(QStringLiteral("Dir1"));
    m_tree->setModel(m_folders);
    m_tree->setHeaderHidden(true);
    // Columns after the first hold size, type and date, which have no room here.
    for (int column = 1; column < m_folders->columnCount(); ++column)
        m_tree->hideColumn(column);
    placeTwips(m_tree, 120, 540, 3600, 1500);

    m_files = new QListWidget(this);
    m_files->setObjectName(QStringLiteral("File1"));
    placeTwips(m_files, 120, 2100, 3600, 1380);

    m_preview = new QLabel(this);
    m_preview->setObjectName(QStringLiteral("Image1"));
    m_preview->setFrameShape(QFrame::Box);
    m_preview->setScaledContents(true);
    placeTwips(m_preview, 3900, 120, previewWidth, previewHeight);

    m_ok = new QPushButton(script.ui(QStringLiteral("确定")), this);
    m_ok->setObjectName(QStringLiteral("OKButton"));
    placeTwips(m_ok, 4200, 3000, 1200, 400);
    auto *cancel = new QPushButton(script.ui(QStringLiteral("取消")), this);
    cancel->setObjectName(QStringLiteral("CancelButton"));
    placeTwips(cancel, 6000, 3000, 1200, 400);

    // textActivated reports the operator's choice only, so setCurrentIndex in openFolder() does
    // not lead back here.
    connect(m_drives, &QComboBox::textActivated, this, [this](const QString &root) {
        // A drive that is not ready is ignored.
        if (QDir(root).exists())
            openFolder(root);
        // The refilled file list has no selection, so there is nothing to confirm until a file is
        // clicked.
        m_ok->setEnabled(false);
    });
    // The file system is read on another thread: the folders on the way to the open one
    // fill in, then are sorted, after the window opens, each time moving it in the tree.
    // What the operator opens in the tree meanwhile is left where it is.
    const auto folderOnTheWayRead = [this](const QString &path) {
        if (!onTheWay(path))
            return;
        m_sortPending = true;
        showFolderInTree();
    };
    connect(m_folders, &QFileSystemModel::directoryLoaded, this, folderOnTheWayRead);
    connect(m_folders, &QAbstractItemModel::rowsInserted, this,
        [this, folderOnTheWayRead](const QModelIndex &parent) { folderOnTheWayRead(m_folders->filePath(parent)); });
    connect(m_folders, &QAbstractItemModel::layoutChanged, this, [this] {
        // The flag is cleared as it is read: one sort after a load moves the tree, and later
        // layout changes leave the operator's scroll position alone.
        if (std::exchange(m_sortPending, false))
            showFolderInTree();
    });
    connect(m_tree, &QTreeView::clicked, this, [this](const QModelIndex &index) {
        openFolder(m_folders->filePath(index));
        m_ok->setEnabled(false);
    });
    connect(m_files, &QListWidget::itemClicked, this, &PictureChooser::fileClicked);
    connect(m_files, &QListWidget::itemDoubleClicked, this,
        [this](QListWidgetItem *item) { m_style.SetBackgroundPicture(QDir(m_folder).filePath(item->text())); });
    connect(m_ok, &QPushButton::clicked, this, [this] {
        const QString path = selectedPath();
        // With nothing selected the button just closes the chooser.
        if (!path.isEmpty())
            m_style.SetBackgroundPicture(path);
        accept();
    });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    const QString pictures = QDir(programFolder).filePath(QStringLiteral("背景图"));
    // Comes after the widgets and connections, because openFolder() uses the drive box, the tree
    // and the file list.
    openFolder(QDir(pictures).exists() ? pictures : rootOf(programFolder));
    m_ok->setEnabled(false);
}

void PictureChooser::openFolder(const QString &folder)
{
    // The absolute form with forward slashes is what onTheWay() compares with, and it has to be
    // set before showFolderInTree() reads it.
    m_folder = QDir(folder).absolutePath();
    const int drive = m_drives->findText(rootOf(m_folder));
    // A volume missing from the box leaves the box's selection unchanged.
    if (drive >= 0)
        m_drives->setCurrentIndex(drive);
    showFolderInTree();
    m_files->clear();
    // Name filters ignore case by default, so "A.JPG" is listed as well.
    const QStringList names
        = QDir(m_folder).entryList(pictureFiles, QDir::Files | QDir::Readable, QDir::Name | QDir::IgnoreCase);
    m_files->addItems(names);
}

bool PictureChooser::onTheWay(const QString &path) const
{
    const QString folder = QDir::cleanPath(path);
    // The added slash makes whole folder names match: for "C:/pics/new", "C:/pics" is on the way
    // but "C:/pic" is not. A root already ends in a slash, and a second one would never match.
    return m_folder == folder
        || m_folder.startsWith(folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/'));
}

void PictureChooser::showFolderInTree()
{
    const QModelIndex index = m_folders->index(m_folder);
    m_tree->setCurrentIndex(index);
    // scrollTo also expands the parent folders, which is why it is repeated once more of them are
    // loaded.
    m_tree->scrollTo(index);
}

QString PictureChooser::selectedPath() const
{
    const QListWidgetItem *item = m_files->currentItem();
    // A list can have a current item that is not selected, so both are checked.
    if (!item || !item->isSelected() || item->text().trimmed().isEmpty())
        return {};
    return QDir(m_folder).filePath(item->text());
}

void PictureChooser::fileClicked(QListWidgetItem *item)
{
    // Only the preview's size is decoded; a file that cannot be read leaves the preview.
    QImageReader reader(QDir(m_folder).filePath(item->text()));
    reader.setAutoTransform(true);
    // The size is known from the header before decoding. A 4000 x 3000 picture for a 240 x 180
    // label at pixel ratio 2 is decoded at 480 x 360, which saves time and memory.
    if (reader.size().isValid())
        reader.setScaledSize(reader.size().scaled(m_preview->size() * devicePixelRatio(), Qt::KeepAspectRatio));
    const QImage image = reader.read();
    if (!image.isNull())
        m_preview->setPixmap(QPixmap::fromImage(image));
    m_ok->setEnabled(true);
}

// Accepting, rejecting, Escape and the window's close button all arrive here, so one signal covers
// them. It is sent after the base class has hidden the dialog.
void PictureChooser::done(int result)
{
    QDialog::done(result);
    emit closed();
}
