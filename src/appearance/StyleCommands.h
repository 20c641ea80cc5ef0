#pragma once

#include <QObject>

class FontChoices;
class QAction;
struct LayoutState;

// The keyboard's text-format commands, each a QAction the key map binds:
// Ctrl+F automatic size, Ctrl+G one size smaller, Ctrl+H one size larger,
// Ctrl+S / Ctrl+D the previous / next verse font. They choose through the lists, so the
// choice is stored and laid out as an operator's choice is.
class StyleCommands : public QObject {
    Q_OBJECT

public:
    // `layout` gives the automatic size currently used.
    StyleCommands(FontChoices &fonts, const LayoutState &layout, QObject *parent = nullptr);

    QAction *automaticSize; // Ctrl+F
    QAction *smallerSize; // Ctrl+G
    QAction *largerSize; // Ctrl+H
    QAction *previousFont; // Ctrl+S
    QAction *nextFont; // Ctrl+D

private:
    void stepSize(int direction);

    FontChoices &m_fonts;
    const LayoutState &m_layout;
};
