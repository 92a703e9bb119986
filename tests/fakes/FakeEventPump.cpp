/*
 * A dispatch either consumes a queued quit, returning false, or fires the clock's due events.
 */
#include "tests/fakes/FakeEventPump.h"

#include "tests/fakes/FakeClock.h"

bool FakeEventPump::dispatchPending()
{
    ++m_dispatches;
    if (m_quitQueued) {
        m_quitQueued = false;
        return false;
    }
    m_clock.runDue();
    return true;
}
