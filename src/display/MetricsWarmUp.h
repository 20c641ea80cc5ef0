#pragma once

#include "display/DisplayLayout.h"

#include <QObject>
#include <QTimer>

#include <functional>
#include <vector>

class CellMetrics;

// Measures fonts while the program waits for the operator, one per turn of the event
// loop, so that a layout finds them measured: the first measure of a font at a new size
// costs the font system a millisecond or so, and the automatic size of a new passage
// tries several sizes.
class MetricsWarmUp : public QObject {
public:
    explicit MetricsWarmUp(CellMetrics &metrics, QObject *parent = nullptr);

    // The fonts to measure from now on; the list being measured again changes nothing.
    // `done` runs once they all are (at once when they are already), unless another call
    // comes first.
    void measure(std::vector<DisplayLayout::MeasuredFont> fonts, std::function<void()> done = {});
    bool done() const { return m_next >= m_fonts.size(); }

private:
    void measureNext();
    // All are measured: the timer stops and whoever waits is told.
    void finish();

    CellMetrics &m_metrics;
    std::vector<DisplayLayout::MeasuredFont> m_fonts;
    size_t m_next = 0;
    std::function<void()> m_done;
    QTimer m_timer;
};
