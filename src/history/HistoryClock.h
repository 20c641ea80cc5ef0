#pragma once

#include <QElapsedTimer>

// Milliseconds on a clock that only moves forward. The history asks it whether a
// commit falls within the refinement window of the previous one; tests set the time.
class HistoryClock {
public:
    virtual ~HistoryClock() = default;
    virtual qint64 nowMs() const = 0;
};

class SteadyHistoryClock : public HistoryClock {
public:
    SteadyHistoryClock() { m_timer.start(); }
    qint64 nowMs() const override { return m_timer.elapsed(); }

private:
    QElapsedTimer m_timer;
};
