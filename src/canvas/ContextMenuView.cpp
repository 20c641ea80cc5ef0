#include "canvas/ContextMenuView.h"

#include <QAction>
#include <QMenu>
#include <QWidget>

ContextMenuView::ContextMenuView(QWidget *parent)
    : QObject(parent)
    , m_menu(new QMenu(parent))
{
    m_menu->setObjectName(QStringLiteral("edit"));
}

void ContextMenuView::build(const ContextMenuModel &model)
{
    for (const ContextMenuItem &item : model.items) {
        QMenu *into = item.parent.isEmpty() ? m_menu : m_submenus.value(item.parent, m_menu);
        if (item.separator) {
            into->addSeparator();
            continue;
        }
        QAction *action = nullptr;
        if (item.submenu) {
            QMenu *submenu = into->addMenu(item.caption);
            m_submenus.insert(item.name, submenu);
            action = submenu->menuAction();
        } else {
            action = into->addAction(item.caption);
            const QString name = item.name;
            connect(action, &QAction::triggered, this, [this, name] { emit triggered(name); });
        }
        action->setObjectName(item.name);
        m_actions.insert(item.name, action);
    }
}

void ContextMenuView::apply(const ContextMenuModel &model)
{
    if (m_actions.isEmpty())
        build(model);
    for (const ContextMenuItem &item : model.items) {
        QAction *action = item.separator ? nullptr : m_actions.value(item.name);
        if (!action)
            continue;
        action->setText(item.caption);
        action->setVisible(item.visible);
        action->setEnabled(item.enabled);
        action->setCheckable(item.checkable);
        action->setChecked(item.checked);
    }
}
