#pragma once

#include <QObject>
#include <QString>

class PenCanvas;
class QWidget;
class Script;

// The canvas commands of the keyboard and the pop-up menu. The canvas-colour switch asks
// first, because it wipes the drawing.
class CanvasCommands : public QObject {
    Q_OBJECT

public:
    CanvasCommands(PenCanvas &canvas, const Script &script, QWidget *dialogParent);

    // Pbk / Ctrl+B: true when the operator agreed and the colour changed.
    bool ToggleCanvasColor();

    // The canvas keys of the main window's key-down handler: Ctrl+P always; while the canvas
    // is shown Ctrl+B, L G R B Y W, E, P and Ctrl+E. True when a command ran. (While the
    // canvas is shown the display's own letter keys are not tried; that is the caller's
    // rule.)
    bool keyDown(int key, Qt::KeyboardModifiers modifiers);

    // Key-press: the digits 1 to 6 choose the pen width while the canvas is shown or
    // continuous reading runs; then no other character opens the letter input either.
    // True when the character was taken (the volume and end-verse keys come before).
    bool keyPress(const QString &text, bool continuousReading);

private:
    PenCanvas &m_canvas;
    const Script &m_script;
    QWidget *m_dialogParent;
};
