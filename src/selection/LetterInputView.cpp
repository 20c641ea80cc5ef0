/*
 * Shows the letter input as a locked line with a candidate list and turns key presses, clicks and
 * focus changes into calls on it. State flows back through two signals: one refills the list, the
 * other copies text, visibility and selection into the widgets. No input state is kept here, so
 * the widgets can be brought up to date from the LetterInput at any moment.
 */
#include "selection/LetterInputView.h"

#include "platform/WidgetGeometry.h"
#include "selection/LetterInput.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>

LetterInputView::LetterInputView(LetterInput &input, QWidget *displayArea)
    : QObject(displayArea)
    , m_input(input)
    , m_line(new QLineEdit(displayArea))
    , m_list(new QListWidget(displayArea))
{
    m_line->setObjectName(QStringLiteral("TXin"));
    m_list->setObjectName(QStringLiteral("ListIn"));
    placeTwips(m_line, 4200, 2640, 2175, 375);
    placeTwips(m_list, 4200, 3000, 2175, 1680);

    // Read-only: the program writes the text and no caret is drawn. Without an input
    // method the keys reach the grammar as plain characters.
    m_line->setReadOnly(true);
    m_line->setAttribute(Qt::WA_InputMethodEnabled, false);
    m_line->setContextMenuPolicy(Qt::NoContextMenu);
    for (QWidget *widget : { static_cast<QWidget *>(m_line), static_cast<QWidget *>(m_list) }) {
        QPalette palette = widget->palette();
        palette.setColor(QPalette::Base, palette.color(QPalette::Button));
        widget->setPalette(palette);
        // The line and the list share one filter, so Enter, Esc, Backspace and letters work the
        // same whichever of them has the focus.
        widget->installEventFilter(this);
        widget->hide();
    }
    m_list->setAttribute(Qt::WA_InputMethodEnabled, false);

    connect(m_list, &QListWidget::itemClicked, this, [this](QListWidgetItem *item) {
        m_input.chooseCandidate(m_list->row(item));
        // The click moved the focus to the list; it returns to the line unless the choice closed
        // the input.
        if (m_input.isOpen())
            m_line->setFocus();
    });
    connect(&m_input, &LetterInput::changed, this, &LetterInputView::refresh);
    connect(&m_input, &LetterInput::candidatesChanged, this, &LetterInputView::reloadCandidates);
    // The rows must exist before refresh selects one of them.
    reloadCandidates();
    refresh();
}

void LetterInputView::refresh()
{
    // Read before setVisible changes it: only the step from hidden to shown takes the focus, so
    // later updates do not pull it off the list.
    const bool wasOpen = m_line->isVisible();
    if (m_line->text() != m_input.text())
        m_line->setText(m_input.text());
    m_line->setVisible(m_input.isOpen());
    m_list->setVisible(m_input.listVisible());
    if (m_input.isOpen()) {
        m_line->raise();
        m_list->raise();
        if (!wasOpen)
            m_line->setFocus();
    }
    if (m_list->currentRow() != m_input.selectedCandidate())
        m_list->setCurrentRow(m_input.selectedCandidate());
}

void LetterInputView::reloadCandidates()
{
    m_list->clear();
    m_list->addItems(m_input.candidates());
}

bool LetterInputView::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        switch (key->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Escape:
            m_input.close();
            return true;
        case Qt::Key_Backspace:
            m_input.keyPress(LetterInput::backspace);
            return true;
        default:
            break;
        }
        // Keys with Ctrl or Alt are commands of the main window, not letters.
        if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))
            return false;
        const QString text = key->text();
        // Arrows and function keys carry no printable text and go on to the widget, so a focused
        // list keeps its own navigation.
        if (text.isEmpty() || !text.at(0).isPrint())
            return false;
        for (char32_t c : text.toStdU32String())
            m_input.keyPress(c);
        return true;
    }
    // Closing the input hides the focused widget, which also sends FocusOut; the isOpen test keeps
    // that from calling focusLeft. A null focus widget, as when the window is deactivated, counts
    // as leaving.
    if (event->type() == QEvent::FocusOut && m_input.isOpen()) {
        // The pair counts as one control: moving between the line and the list keeps it open.
        QWidget *now = QApplication::focusWidget();
        if (now != m_line && now != m_list && (watched == m_line || watched == m_list))
            m_input.focusLeft();
    }
    return false;
}
