/*
 * Builds the search window and passes input on to the session, which holds the text, the hits and
 * the collected verses. A search runs from the button or the Return key through searchClicked() to
 * runSearch(), which then sizes the table's rows from the model. Rows are collected by double
 * click or the join button; the session's collectedChanged signal then refills the list and text
 * at the side, so the collecting code does not touch those views itself. Copying takes either the
 * table's selection or the collected verses.
 */
#include "search/FindWindow.h"

#include "data/ErrorText.h"
#include "data/Script.h"
#include "platform/MessageBoxes.h"
#include "platform/Twips.h"
#include "search/SearchResultModel.h"
#include "search/SearchSession.h"
#include "selection/ChoiceViews.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include <exception>

namespace {

void putOnClipboard(const QString &text)
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    clipboard->clear();
    clipboard->setText(text);
}

} // namespace

FindWindow::FindWindow(SearchSession &session, const Script &script, QWidget *owner)
    : QWidget(owner, Qt::Window)
    , m_session(session)
    , m_script(script)
{
    setWindowTitle(script.ui(QStringLiteral("查找经文")));
    // Closing deletes the window, so it must be created with new and no pointer to it may be used
    // after it has closed.
    setAttribute(Qt::WA_DeleteOnClose);
    buildControls();
    connect(&session, &SearchSession::collectedChanged, this, &FindWindow::refreshCollected);
    resize(twips::toPixelsRounded(11400), twips::toPixelsRounded(7200));
}

void FindWindow::buildControls()
{
    const auto ui = [this](const char *text) { return m_script.ui(QString::fromUtf8(text)); };
    auto *layout = new QVBoxLayout(this);

    auto *searchRow = new QHBoxLayout;
    SearchScope &scope = m_session.scope();
    for (ChoiceList *list : { &scope.Cbsj, &scope.Cbfgp, &scope.Cbfind })
        searchRow->addWidget(new ChoiceBox(*list, this));
    // The field starts with the session's text, so a window opened later carries on with the same
    // words.
    Textfind = new QLineEdit(m_session.text(), this);
    Textfind->setObjectName(QStringLiteral("Textfind"));
    Textfind->setToolTip(ui("输入多个关键，请用空格分开"));
    searchRow->addWidget(Textfind, 1);
    Cmdfind = new QPushButton(ui("查找"), this);
    searchRow->addWidget(Cmdfind);
    layout->addLayout(searchRow);

    auto *countRow = new QHBoxLayout;
    countRow->addWidget(new QLabel(ui("下列是查找到的经文，共找到："), this));
    Lbn = new QLabel(QStringLiteral("0"), this);
    Lbn->setObjectName(QStringLiteral("Lbn"));
    countRow->addWidget(Lbn);
    countRow->addWidget(new QLabel(ui("条记录"), this));
    Lfding = new QLabel(ui("正在查找，请稍候！"), this);
    Lfding->hide();
    countRow->addWidget(Lfding);
    countRow->addStretch(1);
    layout->addLayout(countRow);

    auto *body = new QHBoxLayout;
    MShg = new QTableView(this);
    MShg->setObjectName(QStringLiteral("MShg"));
    // 29 characters of the verse text fill one line of its column.
    QFont gridFont = MShg->font();
    gridFont.setPointSize(9);
    MShg->setFont(gridFont);
    m_model = new SearchResultModel(m_session, MShg);
    MShg->setModel(m_model);
    MShg->horizontalHeader()->hide();
    MShg->verticalHeader()->hide();
    MShg->setWordWrap(true);
    MShg->setSelectionMode(QAbstractItemView::ContiguousSelection);
    MShg->setEditTriggers(QAbstractItemView::NoEditTriggers);
    MShg->verticalHeader()->setMinimumSectionSize(1);
    MShg->verticalHeader()->setDefaultSectionSize(twips::toPixelsRounded(SearchResultModel::lineHeightTwips));
    // This has to follow setModel(), because the header ignores widths for columns it does not
    // have yet. The last column is stretched afterwards and fills whatever width remains.
    for (int column = 0; column < 3; ++column)
        MShg->setColumnWidth(column, twips::toPixelsRounded(SearchResultModel::columnWidthTwips[column]));
    MShg->horizontalHeader()->setStretchLastSection(true);
    auto *mcopy = new QAction(ui("复制"), MShg);
    mcopy->setShortcut(QKeySequence::Copy);
    // The shortcut acts only while the table has the focus, so the copy key still works normally
    // in the search field and the verse text.
    mcopy->setShortcutContext(Qt::WidgetShortcut);
    MShg->addAction(mcopy);
    MShg->setContextMenuPolicy(Qt::ActionsContextMenu);
    connect(mcopy, &QAction::triggered, this, &FindWindow::copySelection);
    body->addWidget(MShg, 1);

    auto *side = new QVBoxLayout;
    Listjj = new QListWidget(this);
    Listjj->setMaximumHeight(twips::toPixelsRounded(1300));
    side->addWidget(Listjj);
    Textjw = new QPlainTextEdit(this);
    Textjw->setReadOnly(true);
    Textjw->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    side->addWidget(Textjw, 1);
    Cmdjoin = new QPushButton(ui("加入"), this);
    // Nothing can be joined before a row is chosen; a click in the table enables the button.
    Cmdjoin->setEnabled(false);
    Cmddel = new QPushButton(ui("清除"), this);
    Cmdcopyw = new QPushButton(ui("复制经文"), this);
    Cmdcopyj = new QPushButton(ui("复制章节"), this);
    Cmdshow = new QPushButton(ui("显示并退出"), this);
    for (QPushButton *button : { Cmdjoin, Cmddel, Cmdcopyw, Cmdcopyj, Cmdshow })
        side->addWidget(button);
    auto *sideBox = new QWidget(this);
    sideBox->setLayout(side);
    sideBox->setFixedWidth(twips::toPixelsRounded(2600));
    body->addWidget(sideBox);
    layout->addLayout(body, 1);

    connect(Cmdfind, &QPushButton::clicked, this, &FindWindow::searchClicked);
    connect(Textfind, &QLineEdit::returnPressed, this, &FindWindow::searchClicked);
    // textEdited fires for typing only, not for setText(), so runSearch() can write the field
    // without coming back here.
    connect(Textfind, &QLineEdit::textEdited, this, [this](const QString &text) { m_session.setText(text); });
    connect(MShg, &QTableView::doubleClicked, this, &FindWindow::collectCurrent);
    connect(MShg, &QTableView::clicked, this, &FindWindow::updateJoinButton);
    // The button goes grey as soon as the collection takes no more.
    connect(Cmdjoin, &QPushButton::clicked, this, [this] {
        collectCurrent();
        Cmdjoin->setEnabled(m_session.canCollectMore());
    });
    // Clearing makes room again, so now only a current row is needed to join.
    connect(Cmddel, &QPushButton::clicked, this, [this] {
        m_session.clearCollected();
        Cmdjoin->setEnabled(MShg->currentIndex().isValid());
    });
    // With nothing collected the clipboard keeps what it had.
    connect(Cmdcopyw, &QPushButton::clicked, this, [this] {
        if (!m_session.collected().empty())
            putOnClipboard(m_session.collectedText());
    });
    connect(Cmdcopyj, &QPushButton::clicked, this, [this] {
        if (!m_session.collected().empty())
            putOnClipboard(m_session.collectedReferencesText());
    });
    // close() also runs closeEvent(), so the closing signal follows after the collected verses are
    // shown.
    connect(Cmdshow, &QPushButton::clicked, this, [this] {
        m_session.showCollected();
        close();
    });
}

void FindWindow::setShowAllowed(bool allowed)
{
    Cmdshow->setEnabled(allowed);
}

void FindWindow::searchClicked()
{
    // Stored before the check, so a blank entry also replaces the session's text. Spaces alone
    // count as empty.
    m_session.setText(Textfind->text());
    if (Textfind->text().trimmed().isEmpty()) {
        messageboxes::error(
            this, m_script.ui(QStringLiteral("查找出错")), m_script.ui(QStringLiteral("查找内容不能为空！")));
        return;
    }
    runSearch();
}

// Searches for the session's text, not the field's, and copies it into the field first. A caller
// that wants other words must set them on the session beforehand.
void FindWindow::runSearch()
{
    Textfind->setText(m_session.text());
    // The window takes no input until the search is over; the end of the method enables it again,
    // also after a caught error.
    setEnabled(false);
    Lfding->show();
    // New results need a new click before a row can be joined.
    Cmdjoin->setEnabled(false);
    try {
        // When search() returns false, the row heights and the shown count stay as they were.
        if (m_session.search()) {
            // Painting is held back while the rows are resized one by one, so the table is drawn
            // once with its final heights.
            MShg->setUpdatesEnabled(false);
            applyRowHeights();
            MShg->scrollToTop();
            MShg->setUpdatesEnabled(true);
            Lbn->setText(QString::number(m_session.hitCount()));
        }
    } catch (const std::exception &error) {
        messageboxes::error(this, m_script.ui(QStringLiteral("查找出错")), errorText(error, m_script));
    }
    Lfding->hide();
    setEnabled(true);
}

void FindWindow::applyRowHeights()
{
    // Every row is sized, also the one-line rows: the header keeps the heights of the
    // previous results.
    QHeaderView *rows = MShg->verticalHeader();
    // Must run after the search, since the row count and heights come from the model's current
    // results.
    for (int row = 0; row < m_model->rowCount(); ++row)
        rows->resizeSection(row, twips::toPixelsRounded(m_model->rowHeightTwipsOf(row)));
}

void FindWindow::collectCurrent()
{
    // The table row is passed on as the number of the hit, so the model must show the hits in the
    // session's order.
    const QModelIndex current = MShg->currentIndex();
    if (current.isValid())
        m_session.collect(current.row());
}

void FindWindow::updateJoinButton()
{
    Cmdjoin->setEnabled(m_session.hitCount() > 0 && m_session.canCollectMore());
}

void FindWindow::copySelection()
{
    if (m_session.hitCount() == 0)
        return;
    const QModelIndexList selected = MShg->selectionModel()->selectedIndexes();
    if (selected.isEmpty())
        return;
    // selectedIndexes() promises no order, so the corners are found by comparing all cells. The
    // selection is contiguous, hence a full rectangle: cells in rows 3 to 5 and columns 1 to 2
    // give selectionText(3, 5, 1, 2).
    int firstRow = selected.front().row(), lastRow = firstRow;
    int firstColumn = selected.front().column(), lastColumn = firstColumn;
    for (const QModelIndex &index : selected) {
        firstRow = std::min(firstRow, index.row());
        lastRow = std::max(lastRow, index.row());
        firstColumn = std::min(firstColumn, index.column());
        lastColumn = std::max(lastColumn, index.column());
    }
    putOnClipboard(m_session.selectionText(firstRow, lastRow, firstColumn, lastColumn));
}

// Refills both views from the session each time instead of adding to them, so joining and clearing
// need no separate handling.
void FindWindow::refreshCollected()
{
    Listjj->clear();
    Listjj->addItems(m_session.collectedReferences());
    QString text = m_session.collectedText();
    // Line ends are changed in this local copy only; the clipboard gets the text as the session
    // returns it.
    Textjw->setPlainText(text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
}

void FindWindow::closeEvent(QCloseEvent *event)
{
    // Sent while the field still exists, so listeners receive the last text even if it was never
    // searched for.
    emit closing(Textfind->text());
    QWidget::closeEvent(event);
}
