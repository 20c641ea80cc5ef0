#pragma once

#include "canvas/PenPalette.h"

#include <QObject>

#include <array>

class PenCanvas;
class QAction;
class QActionGroup;
class Script;

// The pen canvas commands: one action per command, shared by the keys and the display's
// pop-up menu. Each action follows the canvas (caption, enabled, checked). `Pbk`,
// `Peraser` and `Pclear` act on a shown canvas only; the pen's colour and width can be
// chosen at any time (the digit keys choose the width also during continuous reading).
//
// `Pbk` wipes the drawing, so it does not change the colour itself: it asks through
// canvasColourAsked(), and whoever answers the question calls changeCanvasColour() on
// a yes.
class CanvasCommands : public QObject {
    Q_OBJECT

public:
    CanvasCommands(PenCanvas &canvas, const Script &script, QObject *parent = nullptr);

    QAction *Pen; // shows or hides the canvas (Ctrl+P)
    QAction *Pbk; // white or black canvas (Ctrl+B), after the question
    QAction *Peraser; // eraser or pen (E / P)
    QAction *Pclear; // wipes the canvas (Ctrl+E)
    std::array<QAction *, 6> penColour {}; // Pwhite .. Pblack, in penpalette's order, one checked
    std::array<QAction *, 6> penWidth {}; // P1 .. P6, one checked

    QAction *colourAction(PenColour colour) const { return penColour[static_cast<int>(colour)]; }
    // The answer to the question: the canvas changes colour (and is wiped).
    void changeCanvasColour();

signals:
    // Pbk was chosen: the question `title` / `text` wants a yes before changeCanvasColour().
    void canvasColourAsked(const QString &title, const QString &text);

private:
    void follow();

    PenCanvas &m_canvas;
    const Script &m_script;
};
