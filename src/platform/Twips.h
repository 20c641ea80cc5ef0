#pragma once

#include <QtGlobal>

// Geometry is kept in twips (1/1440 inch) everywhere; this is the one place that turns
// twips into device-independent pixels and back. The factor comes from the screen's
// logical DPI (96 on most desktops: 15 twips per pixel).
namespace twips {

void setLogicalDpi(double dpi); // called once at start-up from the primary screen
double logicalDpi();
double perPixel(); // 1440 / logical DPI

inline double toPixels(double twips)
{
    return twips / perPixel();
}
inline int toPixelsRounded(double twips)
{
    return qRound(twips / perPixel());
}
inline double fromPixels(double pixels)
{
    return pixels * perPixel();
}
// Font sizes are points: 20 twips make a point.
inline double fromPoints(double points)
{
    return points * 20.0;
}

} // namespace twips
