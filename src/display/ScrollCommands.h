#pragma once

#include <QObject>

#include <functional>

class QAction;
class Script;

// Scrolling the passage one step towards its beginning or its end (the wheel, the scroll
// keys and the menu share these).
class ScrollCommands : public QObject {
    Q_OBJECT

public:
    // `step(direction)`: +1 towards the beginning, -1 towards the end.
    ScrollCommands(std::function<void(int)> step, const Script &script, QObject *parent = nullptr);

    QAction *scrollUp; // towards the beginning
    QAction *scrollDown; // towards the end
};
