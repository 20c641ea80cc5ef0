#pragma once

#include <QString>

// A menu entry or desktop shortcut (a freedesktop.org ".desktop" file) that starts the
// installed program. Paths may hold spaces, quotes, "$", "%" or line breaks.
struct DesktopEntry {
    QString name;
    QString comment;
    QString program; // absolute path of the program file
    QString workingFolder;
    QString icon; // absolute path of a picture

    QString text() const;
    // Writes the file (readable and executable, as desktops want for a launcher).
    bool write(const QString &file) const;

    // The value of an Exec key that runs `program` with no arguments.
    static QString execValue(const QString &program);
    // A string value: backslash, line break, tab and carriage return escaped.
    static QString escaped(const QString &value);
};
