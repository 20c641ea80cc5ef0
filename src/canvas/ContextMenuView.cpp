/*
 * Turns the model's flat entry list into real menus in two passes, then adjusts them on demand.
 * The first pass adds every entry, and the second notes which item follows each conditional
 * command. update() uses those notes to take commands out and put them back. The model must be
 * complete before construction and must outlive the view, since update() reads it again.
 */
#include "canvas/ContextMenuView.h"

#include "canvas/ContextMenuModel.h"

#include <QAction>
#include <QMenu>
#include <QWidget>

ContextMenuView::ContextMenuView(const ContextMenuModel &model, QWidget *parent)
    : QObject(parent)
    , m_model(model)
    , m_menu(new QMenu(parent))
{
    using Kind = ContextMenuModel::Entry::Kind;
    m_menu->setObjectName(QStringLiteral("edit"));
    for (const ContextMenuModel::Entry &entry : model.entries()) {
        QMenu *into = entry.parent.isEmpty() ? m_menu : m_submenus.value(entry.parent, m_menu);
        if (entry.kind == Kind::Separator) {
            into->addSeparator();
        } else if (entry.kind == Kind::Submenu) {
            QMenu *submenu = into->addMenu(entry.caption);
            submenu->setObjectName(entry.name);
            submenu->menuAction()->setObjectName(entry.name);
            // Registered at once because the submenu's entries come later in the list and look it
            // up by name.
            m_submenus.insert(entry.name, submenu);
        } else {
            into->addAction(entry.command);
        }
    }
    // The command itself stays visible for the keys and buttons that run it; the menu
    // takes it out while it cannot be used.
    for (const ContextMenuModel::Entry &entry : model.entries()) {
        if (entry.kind != Kind::Command || !entry.onlyWhileUsable)
            continue;
        const QList<QAction *> items = (entry.parent.isEmpty() ? m_menu : m_submenus.value(entry.parent))->actions();
        const qsizetype at = items.indexOf(entry.command);
        // With items A, B, C and B conditional, C is noted for B. A last item gets null, which
        // makes insertAction() append.
        m_before.insert(entry.command, at >= 0 && at + 1 < items.size() ? items[at + 1] : nullptr);
    }
    update();
}

// Nothing here listens to the commands, so the menu reflects their state as of the latest call.
void ContextMenuView::update()
{
    using Kind = ContextMenuModel::Entry::Kind;
    for (const ContextMenuModel::Entry &entry : m_model.entries()) {
        if (entry.kind == Kind::Command && entry.onlyWhileUsable) {
            QMenu *into = entry.parent.isEmpty() ? m_menu : m_submenus.value(entry.parent);
            const bool inMenu = into->actions().contains(entry.command);
            if (m_model.visible(entry) && !inMenu)
                into->insertAction(m_before.value(entry.command), entry.command);
            else if (!m_model.visible(entry) && inMenu)
                into->removeAction(entry.command);
        } else if (entry.kind == Kind::Submenu) {
            m_submenus.value(entry.name)->menuAction()->setEnabled(m_model.enabled(entry));
        }
    }
}
