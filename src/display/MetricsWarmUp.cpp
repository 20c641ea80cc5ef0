#include "display/MetricsWarmUp.h"

#include "display/CellMetrics.h"

#include <utility>

MetricsWarmUp::MetricsWarmUp(CellMetrics &metrics, QObject *parent)
    : QObject(parent)
    , m_metrics(metrics)
{
    m_timer.setInterval(0);
    connect(&m_timer, &QTimer::timeout, this, &MetricsWarmUp::measureNext);
}

void MetricsWarmUp::measure(std::vector<DisplayLayout::MeasuredFont> fonts)
{
    if (fonts == m_fonts)
        return;
    m_fonts = std::move(fonts);
    m_next = 0;
    if (done())
        m_timer.stop();
    else
        m_timer.start();
}

void MetricsWarmUp::measureNext()
{
    if (done()) {
        m_timer.stop();
        return;
    }
    // As the layout measures them: a cell of the Chinese fonts, a space of the translation's.
    const DisplayLayout::MeasuredFont &font = m_fonts[m_next++];
    if (font.latin)
        m_metrics.text(font.family, font.pointSize, QStringLiteral(" "));
    else
        m_metrics.cell(font.family, font.pointSize);
    if (done())
        m_timer.stop();
}
