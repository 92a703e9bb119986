// Pumped waits in 10 ms slices, timed against a deadline.
#include "core/MessagePump.h"

#include "platform/Clock.h"
#include "platform/EventPump.h"

#include <algorithm>

namespace {
constexpr int sliceMs = 10;
}

MessagePump::MessagePump(EventPump& events, Clock& clock) : m_events(events), m_clock(clock) {}

void MessagePump::PumpMessages()
{
    m_events.dispatchPending();
}

void MessagePump::PumpSleep(int ms)
{
    // A slice may wake late, and dispatching takes time too: the slices are counted against the
    // clock, so a pause of ms lasts ms, not ms plus every slice's delay.
    const qint64 end = m_clock.monotonicMs() + ms;
    for (qint64 left = ms; left > 0 && !stopRequested(); left = end - m_clock.monotonicMs()) {
        PumpMessages();
        m_clock.sleep(static_cast<int>(std::min<qint64>(left, sliceMs)));
    }
}

bool MessagePump::stopRequested() const
{
    return m_events.stopRequested();
}
