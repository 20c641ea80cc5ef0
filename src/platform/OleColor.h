#pragma once

#include <QColor>

// Colours are stored as 32-bit OLE values in BGR order (&H00BBGGRR).
inline QColor fromOleColor(int bgr)
{
    return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF);
}

inline int toOleColor(const QColor &colour)
{
    return colour.red() | (colour.green() << 8) | (colour.blue() << 16);
}
