// A point in time on the program's clock after which a wait gives up.
#pragma once

#include "platform/Clock.h"

class Deadline {
public:
    Deadline(Clock& clock, int ms) : m_clock(clock), m_ms(ms) { restart(); }

    /// Starts the same span again from now, after progress.
    void restart() { m_end = m_clock.monotonicMs() + m_ms; }
    bool expired() const { return m_clock.monotonicMs() >= m_end; }
    Clock& clock() const { return m_clock; }

private:
    Clock& m_clock;
    qint64 m_ms;
    qint64 m_end = 0;
};
