// Event pump over the virtual clock: each dispatch fires the clock's due events.
#pragma once

#include "platform/EventPump.h"

class FakeClock;

class FakeEventPump : public EventPump {
public:
    explicit FakeEventPump(FakeClock& clock) : m_clock(clock) {}

    bool dispatchPending() override;

    /// Queues a quit request; the next dispatch consumes it and fires nothing.
    void requestQuit() { m_quitQueued = true; }
    bool quitQueued() const { return m_quitQueued; }
    int dispatchCount() const { return m_dispatches; }

private:
    FakeClock& m_clock;
    bool m_quitQueued = false;
    int m_dispatches = 0;
};
