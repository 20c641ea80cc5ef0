#pragma once

#include <QHash>
#include <QObject>

class QAction;

class ContextMenuModel;
class QMenu;
class QWidget;

// The `edit` pop-up menu as Qt widgets: the model's commands added as they are (a chosen
// item triggers the command itself), its submenus and lines. Before it pops up, update()
// shows and greys out what the model says for now.
class ContextMenuView : public QObject {
    Q_OBJECT

public:
    ContextMenuView(const ContextMenuModel &model, QWidget *parent);

    void update();
    QMenu *menu() const { return m_menu; }
    // The submenu with that name, or null.
    QMenu *submenu(const QString &name) const { return m_submenus.value(name); }

private:
    const ContextMenuModel &m_model;
    QMenu *m_menu;
    QHash<QString, QMenu *> m_submenus;
    // A command shown only while usable, and the item it stands before when shown.
    QHash<QAction *, QAction *> m_before;
};
