// Port: the one source of time. Every wait and every "now" goes through it, so tests run in virtual time.
#pragma once

#include <QDateTime>

class Clock {
public:
    virtual ~Clock() = default;

    /// Local date and time.
    virtual QDateTime now() const = 0;
    /// Milliseconds on a clock that never jumps.
    virtual qint64 monotonicMs() const = 0;
    /// Suspends the thread; nothing is dispatched meanwhile.
    virtual void sleep(int ms) = 0;
};
