#pragma once

#include "canvas/ContextMenuModel.h"

#include <QHash>
#include <QObject>

class QAction;
class QMenu;
class QWidget;

// The `edit` pop-up menu as Qt widgets: built once from the first model, then brought up to
// date from each new one before it pops up. A chosen item is reported by its name; what it
// does is the command layer's business.
class ContextMenuView : public QObject {
    Q_OBJECT

public:
    explicit ContextMenuView(QWidget *parent);

    void apply(const ContextMenuModel &model);
    QMenu *menu() const { return m_menu; }
    QAction *action(const QString &name) const { return m_actions.value(name); }

signals:
    void triggered(const QString &name);

private:
    void build(const ContextMenuModel &model);

    QMenu *m_menu;
    QHash<QString, QAction *> m_actions;
    QHash<QString, QMenu *> m_submenus;
};
