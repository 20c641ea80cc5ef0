/*
 * Lays a passage out into labels and state of its own, and returns those labels only when the
 * layout reports success.
 */
#include "display/LayoutRehearsal.h"

LayoutRehearsal::LayoutRehearsal(CellMetrics &metrics)
    : m_scrolling(m_labels, m_state)
    , m_layout(m_labels, m_state, metrics, m_scrolling)
{
}

const LabelModel *LayoutRehearsal::layOut(
    const Passage &passage, const TextArea &area, const LayoutSettings &settings, const ReadingState &reading)
{
    return m_layout.PTsw(passage, area, settings, reading).laidOut ? &m_labels : nullptr;
}
