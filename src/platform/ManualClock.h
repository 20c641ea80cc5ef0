#pragma once

#include "platform/Clock.h"

#include <vector>

// A clock that only moves when told to: advance() fires every timer that falls due, in
// time order, as the event loop would.
class ManualClock : public Clock {
public:
    std::unique_ptr<Timer> createTimer() override;
    qint64 now() const override { return m_now; }

    void advance(qint64 ms);

private:
    class ManualTimer;
    friend class ManualTimer;

    qint64 m_now = 0;
    std::vector<ManualTimer *> m_timers;
};
