/*
 * Keeps a simulated time and fires timers against it. Each timer enters itself in the clock's list
 * when created and leaves it when destroyed, so the clock must outlive its timers. advance()
 * repeatedly picks the earliest due timer and moves the time there before firing it.
 */
#include "platform/ManualClock.h"

#include <algorithm>
#include <limits>

class ManualClock::ManualTimer : public Timer {
public:
    explicit ManualTimer(ManualClock &clock)
        : m_clock(clock)
    {
        m_clock.m_timers.push_back(this);
    }
    ~ManualTimer() override { std::erase(m_clock.m_timers, this); }

    void start() override
    {
        m_active = true;
        // The due time is fixed here: a later setInterval() counts only from the next start or
        // repeat.
        m_due = m_clock.m_now + m_interval;
    }
    void stop() override { m_active = false; }
    bool isActive() const override { return m_active; }
    void setInterval(int ms) override { m_interval = std::max(0, ms); }
    int interval() const override { return m_interval; }
    void setSingleShot(bool singleShot) override { m_singleShot = singleShot; }

    qint64 due() const { return m_due; }
    void fire()
    {
        // The state changes before the signal, so a handler can stop or restart the timer. The
        // step of at least 1 ms lets advance() get past a repeating timer with interval 0.
        if (m_singleShot)
            m_active = false;
        else
            m_due += std::max(1, m_interval);
        emit timeout();
    }

private:
    ManualClock &m_clock;
    bool m_active = false;
    bool m_singleShot = false;
    int m_interval = 0;
    qint64 m_due = 0;
};

std::unique_ptr<Timer> ManualClock::createTimer()
{
    return std::make_unique<ManualTimer>(*this);
}

void ManualClock::advance(qint64 ms)
{
    const qint64 end = m_now + ms;
    for (;;) {
        // The earliest due timer fires next; a timer started or stopped by a handler
        // takes part from then on.
        ManualTimer *next = nullptr;
        qint64 due = std::numeric_limits<qint64>::max();
        for (ManualTimer *timer : m_timers) {
            // With the strict comparison, timers due at the same moment fire in creation order.
            if (timer->isActive() && timer->due() <= end && timer->due() < due) {
                due = timer->due();
                next = timer;
            }
        }
        if (!next)
            break;
        m_now = std::max(m_now, due);
        next->fire();
    }
    m_now = end;
}
