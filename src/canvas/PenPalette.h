#pragma once

#include <QColor>
#include <QString>

#include <array>

// The six pen colours and six pen widths of the canvas, in the order of their menu items.
enum class PenColour { White, Red, Green, Blue, Yellow, Black };

namespace penpalette {

struct ColourEntry {
    PenColour colour;
    QLatin1String item; // menu item name
    const char *caption; // menu caption (UTF-8, simplified)
    int ole; // &H00BBGGRR
    QLatin1String cursor; // picture name in the image folder, without ".ico"
};

inline constexpr std::array<ColourEntry, 6> colours { {
    { PenColour::White, QLatin1String("Pwhite"), "白_W", 0x00FFFFFF, QLatin1String("white") },
    { PenColour::Red, QLatin1String("Pred"), "红_R", 0x000000FF, QLatin1String("red") },
    { PenColour::Green, QLatin1String("Pgreen"), "绿_G", 0x0000C000, QLatin1String("green") },
    { PenColour::Blue, QLatin1String("Pblue"), "兰_L", 0x00FF0000, QLatin1String("blue") },
    { PenColour::Yellow, QLatin1String("Pyellow"), "黄_Y", 0x0000FFFF, QLatin1String("yellow") },
    { PenColour::Black, QLatin1String("Pblack"), "黑_B", 0x00000000, QLatin1String("black") },
} };

inline constexpr QLatin1String eraserCursor("eraser");

inline constexpr std::array<int, 6> widths { 1, 2, 3, 4, 8, 16 };
inline constexpr int startWidthIndex = 2; // 3 pixels
inline constexpr PenColour startColour = PenColour::Red;
inline constexpr int eraserFactor = 8;

inline const ColourEntry &entry(PenColour colour)
{
    return colours[static_cast<int>(colour)];
}

inline QColor qcolor(int ole)
{
    return QColor(ole & 0xFF, (ole >> 8) & 0xFF, (ole >> 16) & 0xFF);
}
inline QColor qcolor(PenColour colour)
{
    return qcolor(entry(colour).ole);
}

// The pointer pictures are 32 x 32; the pen's tip (the hot spot) is at the lower left.
inline constexpr int cursorSize = 32;
inline constexpr int cursorHotX = 1;
inline constexpr int cursorHotY = 30;

} // namespace penpalette
