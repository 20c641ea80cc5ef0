/*
 * Works through a list of fonts on a zero-interval timer, one font per timeout, and drops the
 * sizes it gets, since only the measuring itself counts. The list and the position in it outlive a
 * run.
 */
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

void MetricsWarmUp::measure(std::vector<DisplayLayout::MeasuredFont> fonts, std::function<void()> done)
{
    m_done = std::move(done);
    // An equal list keeps its position, so a run half done goes on from there.
    if (fonts != m_fonts) {
        m_fonts = std::move(fonts);
        m_next = 0;
    }
    if (this->done())
        finish();
    else
        m_timer.start();
}

void MetricsWarmUp::finish()
{
    m_timer.stop();
    // Emptied before it runs, so the callback may itself call measure() with a new one.
    if (m_done)
        std::exchange(m_done, {})();
}

void MetricsWarmUp::measureNext()
{
    if (done()) {
        finish();
        return;
    }
    // As the layout measures them: a cell of the Chinese fonts, a space of the translation's.
    const DisplayLayout::MeasuredFont &font = m_fonts[m_next++];
    if (font.latin)
        m_metrics.text(font.family, font.pointSize, QStringLiteral(" "));
    else
        m_metrics.cell(font.family, font.pointSize);
    if (done())
        finish();
}
