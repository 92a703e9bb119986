// Event pump over the virtual clock: each dispatch fires the clock's due events.
#pragma once

#include "platform/EventPump.h"

class FakeClock;

class FakeEventPump : public EventPump {
public:
    explicit FakeEventPump(FakeClock& clock) : m_clock(clock) {}

    bool dispatchPending() override;

    bool stopRequested() const override { return m_stopRequested; }

    /// Queues a quit request; the next dispatch consumes it and fires nothing. A quit is also a stop.
    void requestQuit() { m_quitQueued = m_stopRequested = true; }
    /// A termination signal: seen by every wait at once, without a dispatch.
    void requestStop() { m_stopRequested = true; }
    bool quitQueued() const { return m_quitQueued; }
    int dispatchCount() const { return m_dispatches; }

private:
    FakeClock& m_clock;
    bool m_quitQueued = false;
    bool m_stopRequested = false;
    int m_dispatches = 0;
};
