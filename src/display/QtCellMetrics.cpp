#include "display/QtCellMetrics.h"

#include "platform/Twips.h"

#include <QFont>

#include <cmath>

namespace {

constexpr int cachedCaptionLength = 8;
const QString measuringCharacter = QStringLiteral("测");

double wholePixelsInTwips(double pixels)
{
    return twips::fromPixels(std::ceil(pixels - 1e-6));
}

} // namespace

QtCellMetrics::Entry &QtCellMetrics::entry(const QString &family, double pointSize)
{
    QString key = family;
    key += QChar(0x1f);
    key += QString::number(pointSize, 'g', 8);
    if (m_last && key == m_lastKey)
        return *m_last;

    std::shared_ptr<Entry> &slot = m_entries[key];
    if (!slot) {
        QFont font(family);
        font.setPointSizeF(pointSize > 0 ? pointSize : 1);
        slot = std::make_shared<Entry>(QFontMetricsF(font));
        slot->cell = { wholePixelsInTwips(slot->metrics.horizontalAdvance(measuringCharacter)),
            wholePixelsInTwips(slot->metrics.height()) };
    }
    m_lastKey = key;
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
    if (caption.size() > cachedCaptionLength)
        return { wholePixelsInTwips(e.metrics.horizontalAdvance(caption)), height };

    auto found = e.captionWidths.constFind(caption);
    if (found == e.captionWidths.constEnd())
        found = e.captionWidths.insert(caption, wholePixelsInTwips(e.metrics.horizontalAdvance(caption)));
    return { found.value(), height };
}
