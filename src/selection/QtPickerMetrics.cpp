/*
 * Measures captions with Qt's font metrics, converts whole pixels to twips and caches the sizes by
 * caption text.
 */
#include "selection/QtPickerMetrics.h"

#include "platform/Twips.h"

#include <cmath>

namespace {

double wholePixelsInTwips(double pixels)
{
    // The small subtraction absorbs floating-point noise: 12.0000001 stays 12, while 12.3 still
    // becomes 13.
    return twips::fromPixels(std::ceil(pixels - 1e-6));
}

} // namespace

QFont QtPickerMetrics::defaultFont()
{
    QFont font;
    font.setPointSizeF(9);
    return font;
}

QtPickerMetrics::QtPickerMetrics(const QFont &font)
    : m_font(font)
    , m_metrics(font)
{
}

QSizeF QtPickerMetrics::size(const QString &caption)
{
    auto found = m_sizes.constFind(caption);
    if (found == m_sizes.constEnd()) {
        found = m_sizes.insert(caption,
            { wholePixelsInTwips(m_metrics.horizontalAdvance(caption)), wholePixelsInTwips(m_metrics.height()) });
    }
    return found.value();
}
