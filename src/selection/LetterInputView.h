#pragma once

#include <QObject>

class LetterInput;
class QLineEdit;
class QListWidget;
class QWidget;

// The input line TXin and its candidate list ListIn over the display area. The line is
// locked: it never takes typed text itself (an input method stays off, so letters arrive
// as letters); every key goes to the LetterInput, and the widgets only mirror it.
class LetterInputView : public QObject {
    Q_OBJECT

public:
    // Both widgets become children of `displayArea`, at their fixed places.
    LetterInputView(LetterInput &input, QWidget *displayArea);

    QLineEdit *TXin() const { return m_line; }
    QListWidget *ListIn() const { return m_list; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void refresh();
    void reloadCandidates();

    LetterInput &m_input;
    QLineEdit *m_line;
    QListWidget *m_list;
};
