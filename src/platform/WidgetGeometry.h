/*
 * Rounds position and size separately, so at 96 DPI a left and width of 20 twips end at pixel 2,
 * although 40 twips rounds to 3.
 */
#pragma once

#include "platform/Twips.h"

#include <QSize>
#include <QWidget>

// Places a widget by a rectangle given in twips.
inline void placeTwips(QWidget *widget, double left, double top, double width, double height)
{
    widget->setGeometry(twips::toPixelsRounded(left), twips::toPixelsRounded(top), twips::toPixelsRounded(width),
        twips::toPixelsRounded(height));
}

inline QSize sizeTwips(double width, double height)
{
    return { twips::toPixelsRounded(width), twips::toPixelsRounded(height) };
}
