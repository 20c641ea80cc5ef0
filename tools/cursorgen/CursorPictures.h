#pragma once

#include <QImage>
#include <QString>

// The pointer pictures of the pen canvas: a pencil in each pen colour and an eraser, all
// with the tip on the hot spot the canvas uses.
QImage penCursorPicture(const QColor &colour);
QImage eraserCursorPicture();
