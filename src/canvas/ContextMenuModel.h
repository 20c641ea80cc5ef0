#pragma once

#include <QString>

#include <vector>

class QAction;

// The display's pop-up menu `edit`: which commands it offers, in which order, and when
// an entry is left out. The commands are the program's own actions; each keeps its
// caption, enabled and checked state itself, so the menu shows what the keys and
// buttons run.
class ContextMenuModel {
public:
    struct Entry {
        enum class Kind { Command, Submenu, Separator };
        Kind kind = Kind::Command;
        QAction *command = nullptr; // Command
        QString name; // Submenu: its object name
        QString caption; // Submenu, in the script of the run
        QString parent; // the submenu an entry sits in; empty at the top level
        bool onlyWhileUsable = false; // Command: hidden while it cannot be used
        QAction *enabledWith = nullptr; // Submenu: greyed out while this command cannot be used
    };

    // A command at the top level or, after submenu(), inside that submenu.
    void add(QAction *command, bool onlyWhileUsable = false);
    // A submenu; with `enabledWith` it is greyed out while that command cannot be used.
    void submenu(const QString &name, const QString &caption, QAction *enabledWith = nullptr);
    // Ends the current submenu; a line follows.
    void separator();
    // Back to the top level without a line.
    void endSubmenu() { m_parent.clear(); }

    const std::vector<Entry> &entries() const { return m_entries; }
    // Whether `entry` shows now.
    bool visible(const Entry &entry) const;
    // Whether submenu `entry` can be opened now.
    bool enabled(const Entry &entry) const;

private:
    std::vector<Entry> m_entries;
    QString m_parent;
};
