/*
 * Keeps the menu as a flat list in display order, with nesting recorded by name in each entry.
 * Building is stateful: submenu() sets the parent that following add() calls inherit, until
 * separator() or endSubmenu() clears it.
 */
#include "canvas/ContextMenuModel.h"

#include <QAction>

void ContextMenuModel::add(QAction *command, bool onlyWhileUsable)
{
    Entry entry;
    entry.command = command;
    entry.parent = m_parent;
    entry.onlyWhileUsable = onlyWhileUsable;
    m_entries.push_back(entry);
}

void ContextMenuModel::submenu(const QString &name, const QString &caption, QAction *enabledWith)
{
    // The parent stays empty, so a submenu opened while another is current becomes its sibling.
    Entry entry;
    entry.kind = Entry::Kind::Submenu;
    entry.name = name;
    entry.caption = caption;
    entry.enabledWith = enabledWith;
    m_entries.push_back(entry);
    m_parent = name;
}

void ContextMenuModel::separator()
{
    m_parent.clear();
    Entry entry;
    entry.kind = Entry::Kind::Separator;
    m_entries.push_back(entry);
}

bool ContextMenuModel::visible(const Entry &entry) const
{
    return entry.kind != Entry::Kind::Command || !entry.onlyWhileUsable || entry.command->isEnabled();
}

bool ContextMenuModel::enabled(const Entry &entry) const
{
    if (entry.kind == Entry::Kind::Command)
        return entry.command->isEnabled();
    return !entry.enabledWith || entry.enabledWith->isEnabled();
}
