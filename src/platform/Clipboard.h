#pragma once

#include <QString>

// The system clipboard. Setting only claims ownership, it never waits for another
// program, so a copy cannot freeze the window; another program that held the clipboard
// simply loses it. On X11 the text also goes to the selection, so a middle-click pastes it.
namespace clipboard {

void putText(const QString &text);

} // namespace clipboard
