/*
 * Runs the clock interface on real time: one shared clock hands out timers and counts milliseconds
 * from its own construction. The caller owns each timer it creates, and the inner QTimer's timeout
 * is passed on as the timer's own signal.
 */
#include "platform/Clock.h"

#include <QElapsedTimer>
#include <QTimer>

namespace {

class QtTimer : public Timer {
public:
    QtTimer() { connect(&m_timer, &QTimer::timeout, this, &Timer::timeout); }

    void start() override { m_timer.start(); }
    void stop() override { m_timer.stop(); }
    bool isActive() const override { return m_timer.isActive(); }
    void setInterval(int ms) override { m_timer.setInterval(ms); }
    int interval() const override { return m_timer.interval(); }
    void setSingleShot(bool singleShot) override { m_timer.setSingleShot(singleShot); }

private:
    QTimer m_timer;
};

class SystemClock : public Clock {
public:
    SystemClock() { m_elapsed.start(); }
    std::unique_ptr<Timer> createTimer() override { return std::make_unique<QtTimer>(); }
    qint64 now() const override { return m_elapsed.elapsed(); }

private:
    QElapsedTimer m_elapsed;
};

} // namespace

Clock &Clock::system()
{
    // Built on the first call, which is therefore the zero point of now().
    static SystemClock clock;
    return clock;
}
