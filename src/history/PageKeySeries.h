#pragma once

#include "platform/Clock.h"

#include <QObject>

#include <memory>

// Counts presses of one page key (PageUp or PageDown without modifier). 400 ms after the
// last press (Tdown) a series of two steps the history, three clear the display; a single
// press only scrolls, which the caller does at once for every press.
class PageKeySeries : public QObject {
    Q_OBJECT

public:
    explicit PageKeySeries(Clock &clock = Clock::system(), QObject *parent = nullptr);

    void press(bool pageUp);
    // Tdown fired (public so that tests need not wait).
    void finishSeries();

    int pageKeyPresses() const { return m_presses; }

signals:
    void doublePress(bool pageUp); // StepHistory
    void triplePress(); // Mclear

private:
    std::unique_ptr<Timer> Tdown;
    int m_lastPageKey = 0; // 0, 33 PageUp, 34 PageDown
    int m_presses = 0;
};
