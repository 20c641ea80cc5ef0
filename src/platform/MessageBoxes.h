#pragma once

#include <QString>
#include <QStringList>

class QWidget;

// Every message box of the program goes through here. Tests answer questions in
// advance and read what was shown; on the offscreen platform (no one to click) a box
// is written to standard error and answered at once instead of blocking.
namespace messageboxes {

void warning(QWidget *parent, const QString &title, const QString &text);
void error(QWidget *parent, const QString &title, const QString &text);
bool question(QWidget *parent, const QString &title, const QString &text);

// Test seam.
void setNextAnswer(bool yes);
QStringList shown();          // "title|text" of every box since the last clearShown()
void clearShown();

} // namespace messageboxes
