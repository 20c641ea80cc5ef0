/*
 * Measures text with Qt's font metrics and keeps the results per family and point size. The three
 * measuring methods all go through entry(), which creates an entry on first use and remembers the
 * last one. Cells and captions are rounded up to whole pixels, running text is not; all results
 * are in twips.
 */
#include "display/QtCellMetrics.h"

#include "display/DisplayFont.h"
#include "platform/Twips.h"

#include <QFont>

#include <cmath>

namespace {

constexpr int cachedCaptionLength = 8;
const QChar measuringCharacter(0x6D4B); // 测

double wholePixelsInTwips(double pixels)
{
    // The small tolerance keeps rounding noise from costing a pixel: 12.0000001 stays 12, while
    // 12.3 becomes 13.
    return twips::fromPixels(std::ceil(pixels - 1e-6));
}

} // namespace

QtCellMetrics::Entry &QtCellMetrics::entry(const QString &family, double pointSize)
{
    // Repeated questions about the same font are answered without building a key string.
    if (m_last && pointSize == m_lastSize && family == m_lastFamily)
        return *m_last;
    QString key = family;
    key += QChar(0x1f);
    // Eight significant digits: sizes that differ only beyond them share an entry.
    key += QString::number(pointSize, 'g', 8);
    if (m_last && key == m_lastKey)
        return *m_last;

    std::shared_ptr<Entry> &slot = m_entries[key];
    if (!slot) {
        QFont font = displayFont(family);
        // Qt accepts only point sizes above zero.
        font.setPointSizeF(pointSize > 0 ? pointSize : 1);
        slot = std::make_shared<Entry>(QFontMetricsF(font));
        // One character's advance needs no shaping (which would load the font's layout
        // tables for every new size).
        slot->cell = { wholePixelsInTwips(slot->metrics.horizontalAdvance(measuringCharacter)),
            wholePixelsInTwips(slot->metrics.height()) };
    }
    m_lastKey = key;
    m_lastFamily = family;
    m_lastSize = pointSize;
    m_last = slot.get();
    return *slot;
}

QSizeF QtCellMetrics::cell(const QString &family, double pointSize)
{
    return entry(family, pointSize).cell;
}

QSizeF QtCellMetrics::text(const QString &family, double pointSize, const QString &caption)
{
    Entry &e = entry(family, pointSize);
    const double height = e.cell.height();
    // Long captions are measured each time, so the cache holds only short ones.
    if (caption.size() > cachedCaptionLength)
        return { wholePixelsInTwips(e.metrics.horizontalAdvance(caption)), height };

    auto found = e.captionWidths.constFind(caption);
    if (found == e.captionWidths.constEnd())
        found = e.captionWidths.insert(caption, wholePixelsInTwips(e.metrics.horizontalAdvance(caption)));
    return { found.value(), height };
}

double QtCellMetrics::advance(const QString &family, double pointSize, QStringView text)
{
    constexpr char16_t latinEnd = 0x250; // Latin-1 and Latin Extended-A/B
    Entry &e = entry(family, pointSize);
    // A negative width marks a character not measured yet.
    if (e.latinAdvances.empty())
        e.latinAdvances.assign(latinEnd, -1.0);
    double pixels = 0;
    for (const QChar c : text) {
        const char16_t code = c.unicode();
        double *width = nullptr;
        if (code < latinEnd) {
            width = &e.latinAdvances[code];
        } else {
            auto found = e.otherAdvances.find(code);
            if (found == e.otherAdvances.end())
                found = e.otherAdvances.insert(code, -1.0);
            width = &found.value();
        }
        if (*width < 0)
            *width = e.metrics.horizontalAdvance(c);
        pixels += *width;
    }
    // A sum of single advances, so kerning between characters is not counted.
    return twips::fromPixels(pixels);
}
