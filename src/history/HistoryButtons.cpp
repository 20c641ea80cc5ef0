/*
 * Lays out the back, history and forward buttons and turns their clicks into steps of the shared
 * history or into menus. The click handlers leave the button states alone: the history emits
 * changed(), and refresh() copies its flags. Each handler ends in handlerDone(), even when a step
 * was refused or no menu opened.
 */
#include "history/HistoryButtons.h"

#include "data/Script.h"
#include "history/HistoryMenus.h"
#include "history/PassageHistory.h"

#include <QHBoxLayout>
#include <QMenu>
#include <QMouseEvent>
#include <QToolButton>

HistoryButtons::HistoryButtons(PassageHistory &history, const Script &script, QWidget *parent)
    : QWidget(parent)
    , m_history(history)
    , m_menus(new HistoryMenus(history, script, this))
    , m_save(new QToolButton(this))
    , m_back(new QToolButton(this))
    , m_forward(new QToolButton(this))
{
    m_save->setObjectName(QStringLiteral("CmdSave"));
    m_back->setObjectName(QStringLiteral("CmdSaveP"));
    m_forward->setObjectName(QStringLiteral("CmdSaveN"));
    m_save->setText(script.ui(QStringLiteral("历史")));
    m_back->setArrowType(Qt::LeftArrow);
    m_forward->setArrowType(Qt::RightArrow);
    m_save->setToolTip(script.ui(QStringLiteral("历史经文_F4")));
    m_back->setToolTip(script.ui(QStringLiteral("历史经文后退")));
    m_forward->setToolTip(script.ui(QStringLiteral("历史经文向前")));

    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(2);
    row->addWidget(m_back);
    row->addWidget(m_save);
    row->addWidget(m_forward);

    connect(m_back, &QToolButton::clicked, this, [this] {
        m_history.stepBack();
        emit handlerDone();
    });
    connect(m_forward, &QToolButton::clicked, this, [this] {
        m_history.stepForward();
        emit handlerDone();
    });
    connect(m_save, &QToolButton::clicked, this, [this] {
        // exec() blocks until the menu closes, so handlerDone() comes after the pick. The point
        // (0, height) places the menu directly below the button.
        if (m_menus->prepareHistoryMenu())
            m_menus->HistoryJw()->exec(m_save->mapToGlobal(QPoint(0, m_save->height())));
        emit handlerDone();
    });
    // clicked() answers the left button only, so right presses are caught by the event filter.
    m_save->installEventFilter(this);
    connect(&m_history, &PassageHistory::changed, this, &HistoryButtons::refresh);
    // No changed() has arrived yet, so the first states are fetched here.
    refresh();
}

void HistoryButtons::refresh()
{
    m_back->setEnabled(m_history.backEnabled());
    m_forward->setEnabled(m_history.forwardEnabled());
}

bool HistoryButtons::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_save && event->type() == QEvent::MouseButtonPress
        && static_cast<QMouseEvent *>(event)->button() == Qt::RightButton) {
        m_menus->prepareStoreMenu();
        m_menus->MJsave()->exec(static_cast<QMouseEvent *>(event)->globalPosition().toPoint());
        emit handlerDone();
        // Consumes the press, so the button does not handle it as well.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}
