#pragma once

#include <QString>

class QWidget;

// Every "open a file" chooser of the program goes through here. Tests give the answer in
// advance; on the offscreen platform (no one to choose) the chooser is not shown and
// the answer is "cancelled".
namespace filechooser {

// The chosen file, or an empty string when the operator cancelled.
QString openFile(QWidget *parent, const QString &title, const QString &folder, const QString &filter);

// Test seam: the next chooser answers `path` at once (an empty path cancels).
void setNextFile(const QString &path);

} // namespace filechooser
