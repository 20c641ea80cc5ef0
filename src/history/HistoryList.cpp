/*
 * Shows the history captions in a list whose rows have the same order as the history, so a clicked
 * row goes to pick() unchanged. The list is refilled at each showing and does not follow changes
 * while it is open.
 */
#include "history/HistoryList.h"

#include "history/PassageHistory.h"

HistoryList::HistoryList(PassageHistory &history, QWidget *displayArea)
    : QListWidget(displayArea)
    , m_history(history)
{
    setObjectName(QStringLiteral("Lstory"));
    QFont font(QStringLiteral("宋体"));
    font.setPointSizeF(14.25);
    setFont(font);
    setFocusPolicy(Qt::NoFocus); // F4 is held at the main window
    hide();
    connect(this, &QListWidget::itemClicked, this, [this](QListWidgetItem *item) {
        const int row = this->row(item);
        // During continuous reading a click recalls nothing and the list stays open.
        if (m_history.readingOff()) {
            m_history.pick(row);
            hide();
        }
    });
}

bool HistoryList::showList()
{
    if (isVisible() || m_history.historyCount() == 0)
        return false;
    clear();
    addItems(m_history.captions());
    // Row 0 exists here, because an empty history has already returned.
    const int rowHeight = sizeHintForRow(0);
    const int width = qMax(sizeHintForColumn(0) + 2 * frameWidth() + 24, 160);
    const int height = qMin(rowHeight * count() + 2 * frameWidth() + 4, parentWidget()->height());
    resize(width, height);
    move((parentWidget()->width() - width) / 2, (parentWidget()->height() - height) / 2);
    raise();
    show();
    return true;
}
