#pragma once

#include <QMessageBox>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class QWidget;

// Every message box of the program goes through here. Tests answer questions in
// advance and read what was shown; on the offscreen platform (no one to click) a box
// is written to standard error and answered at once instead of blocking.
namespace messageboxes {

void warning(QWidget *parent, const QString &title, const QString &text);
void error(QWidget *parent, const QString &title, const QString &text);
// The button a Yes/No question starts on (Enter or Space answers it; with nobody to
// ask, it is the answer).
enum class Default { Yes, No };
bool question(QWidget *parent, const QString &title, const QString &text, Default defaultButton = Default::Yes);

// A message raised where the script of the run is not at hand (a failure caught at the
// event loop) passes through the converter the main window gives here; without one the
// text stays as it is.
void setFixedTextConverter(std::function<QString(const QString &)> convert);
QString fixedText(const QString &simplified);

// The words on the buttons ("确定", "是", "否" until told otherwise), in the script of
// the run.
void setButtonTexts(const QString &ok, const QString &yes, const QString &no);
// The box as it would be shown (tests look at its buttons).
std::unique_ptr<QMessageBox> makeBox(QWidget *parent, QMessageBox::Icon icon, const QString &title, const QString &text,
    QMessageBox::StandardButtons buttons, QMessageBox::StandardButton defaultButton = QMessageBox::NoButton);

// Test seams: the next box, or every box (tests on a real display, where a box would
// wait for a click), is answered at once.
void setNextAnswer(bool yes);
void answerEveryBox(bool yes);
QStringList shown(); // "title|text" of every box since the last clearShown()
void clearShown();

} // namespace messageboxes
