#pragma once

#include "selection/PickerClock.h"

#include <QElapsedTimer>

// The picker's clock in the program: monotonic time since construction.
class SteadyPickerClock : public PickerClock {
public:
    SteadyPickerClock() { m_timer.start(); }
    qint64 msecs() const override { return m_timer.elapsed(); }

private:
    QElapsedTimer m_timer;
};
