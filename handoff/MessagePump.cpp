// Pumped waits in 10 ms slices.
#include "handoff/MessagePump.h"

#include "platform/Clock.h"
#include "platform/EventPump.h"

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
    while (ms > 0) {
        PumpMessages();
        m_clock.sleep(sliceMs);
        ms -= sliceMs;
    }
}
