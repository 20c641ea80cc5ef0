/*
 * Counts quick presses of the same page key and reports a double or triple series once the timer,
 * restarted by each press, runs out.
 */
#include "history/PageKeySeries.h"

PageKeySeries::PageKeySeries(Clock &clock, QObject *parent)
    : QObject(parent)
    , Tdown(clock.createTimer())
{
    Tdown->setSingleShot(true);
    Tdown->setInterval(400);
    connect(Tdown.get(), &Timer::timeout, this, &PageKeySeries::finishSeries);
}

void PageKeySeries::press(bool pageUp)
{
    const int key = pageUp ? 33 : 34;
    // The other key begins a new series: Up, Up, Down counts 1 and emits nothing.
    m_presses = key == m_lastPageKey ? m_presses + 1 : 1;
    m_lastPageKey = key;
    Tdown->start();
}

void PageKeySeries::finishSeries()
{
    Tdown->stop();
    const int presses = m_presses;
    m_presses = 0;
    if (presses == 2)
        emit doublePress(m_lastPageKey == 33);
    else if (presses == 3)
        emit triplePress();
}
