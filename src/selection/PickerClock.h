#pragma once

#include <QtGlobal>

// Milliseconds on a steady clock. The picker's grace period reads it instead of running a
// timer, so a test can move time by hand.
class PickerClock {
public:
    virtual ~PickerClock() = default;
    virtual qint64 msecs() const = 0;
};
