// A point in time on the program's clock after which a wait gives up.
#pragma once

#include "platform/Clock.h"
#include "platform/network/NetworkTimeouts.h"

class Deadline {
public:
    /// Expires ms after its start, or the stop grace after a stop request was first seen, whichever is first.
    Deadline(Clock& clock, int ms, const NetworkTimeouts& timeouts)
        : m_clock(clock), m_ms(ms), m_stopRequested(timeouts.stopRequested), m_stopGraceMs(timeouts.stopGraceMs)
    {
        restart();
    }

    /// Starts the same span again from now, after progress; a stop's grace is not extended.
    void restart() { m_end = m_clock.monotonicMs() + m_ms; }
    bool expired() const
    {
        const qint64 now = m_clock.monotonicMs();
        if (m_stopSeenAt < 0 && m_stopRequested && m_stopRequested())
            m_stopSeenAt = now;
        return now >= m_end || (m_stopSeenAt >= 0 && now >= m_stopSeenAt + m_stopGraceMs);
    }
    /// It expired because the program is ending.
    bool stopped() const { return m_stopSeenAt >= 0 && m_clock.monotonicMs() < m_end; }
    Clock& clock() const { return m_clock; }

private:
    Clock& m_clock;
    qint64 m_ms;
    std::function<bool()> m_stopRequested;
    int m_stopGraceMs;
    qint64 m_end = 0;
    mutable qint64 m_stopSeenAt = -1;
};
