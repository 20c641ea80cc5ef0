#pragma once

#include <QColor>

// The reading highlight's colour: a brighter or darker shade of the verse colour
// (80 more or less in every channel) or a colour of its own.
namespace highlightshades {

inline QColor brighter(const QColor &c)
{
    return QColor(qMin(c.red() + 80, 255), qMin(c.green() + 80, 255), qMin(c.blue() + 80, 255));
}

inline QColor darker(const QColor &c)
{
    return QColor(qMax(c.red() - 80, 0), qMax(c.green() - 80, 0), qMax(c.blue() - 80, 0));
}

// `option`: 0 brighter, 1 darker, 2 own colour.
inline QColor lrcColor(const QColor &verseColor, int option, const QColor &ownColor)
{
    switch (option) {
    case 0:
        return brighter(verseColor);
    case 1:
        return darker(verseColor);
    default:
        return ownColor;
    }
}

} // namespace highlightshades
