#pragma once

#include <QObject>

#include <memory>

// A timer of the program's behaviour: runs on a Clock, so the same code runs on real
// time in the program and on a hand-driven clock in tests.
class Timer : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    virtual void start() = 0;
    virtual void stop() = 0;
    virtual bool isActive() const = 0;
    virtual void setInterval(int ms) = 0;
    virtual int interval() const = 0;
    // A single-shot timer stops itself before its first timeout is reported.
    virtual void setSingleShot(bool singleShot) = 0;

signals:
    void timeout();
};

class Clock {
public:
    virtual ~Clock() = default;

    virtual std::unique_ptr<Timer> createTimer() = 0;
    // Milliseconds since some fixed point; only differences mean anything.
    virtual qint64 now() const = 0;

    // Real time, on Qt's timers.
    static Clock &system();
};
