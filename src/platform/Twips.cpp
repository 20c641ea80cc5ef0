/*
 * Holds the one logical DPI the conversions divide by; zero or negative values are ignored.
 */
#include "platform/Twips.h"

namespace {
double g_logicalDpi = 96.0;
}

namespace twips {

void setLogicalDpi(double dpi)
{
    if (dpi > 0)
        g_logicalDpi = dpi;
}

double logicalDpi()
{
    return g_logicalDpi;
}

double perPixel()
{
    return 1440.0 / g_logicalDpi;
}

} // namespace twips
