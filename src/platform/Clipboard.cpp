/*
 * Puts a text on the system clipboard and, where the platform supports one, on the mouse selection
 * too.
 */
#include "platform/Clipboard.h"

#include <QClipboard>
#include <QGuiApplication>

namespace clipboard {

void putText(const QString &text)
{
    QClipboard *board = QGuiApplication::clipboard();
    if (!board)
        return;
    board->setText(text, QClipboard::Clipboard);
    if (board->supportsSelection())
        board->setText(text, QClipboard::Selection);
}

} // namespace clipboard
