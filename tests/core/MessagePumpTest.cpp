/*
 * Drives MessagePump with a fake clock and a fake event pump, so sleeping and dispatching happen
 * in simulated milliseconds. PumpSleep is expected to split a wait into slices of at most 10 ms
 * and to dispatch pending events before each slice. It measures the whole wait on the clock
 * instead of summing slices, so late wake-ups don't stretch it. PumpMessages is expected to
 * consume a queued quit request in one pass and leave timed events for the next.
 */
#include "core/MessagePump.h"

#include "tests/fakes/FakeClock.h"
#include "tests/fakes/FakeEventPump.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

class MessagePumpTest : public ::testing::Test {
protected:
    FakeClock clock;
    FakeEventPump events{clock};
    MessagePump pump{events, clock};
};

TEST_F(MessagePumpTest, SleepsInSlicesOfAtMostTenMillisecondsPumpingBeforeEach)
{
    struct Case {
        int ms;
        std::vector<int> slices;
    };
    // For 15 ms this means one 10 ms slice and then the 5 ms remainder: two dispatches, and the
    // clock ends at 15. Zero and negative waits sleep and dispatch nothing and leave the clock at
    // 0.
    for (const Case& c : std::vector<Case>{{100, std::vector<int>(10, 10)},
                                           {5, {5}},
                                           {1, {1}},
                                           {15, {10, 5}},
                                           {0, {}},
                                           {-20, {}}}) {
        // Each case gets its own clock, event pump and message pump, so sleeps and dispatch counts
        // don't carry over from the case before.
        FakeClock localClock;
        FakeEventPump localEvents(localClock);
        MessagePump localPump(localEvents, localClock);
        localPump.PumpSleep(c.ms);
        EXPECT_EQ(localEvents.dispatchCount(), static_cast<int>(c.slices.size())) << c.ms << " ms";
        EXPECT_EQ(localClock.sleeps(), c.slices) << c.ms << " ms";
        EXPECT_EQ(localClock.monotonicMs(), std::max(c.ms, 0)) << c.ms << " ms";
    }
}

TEST_F(MessagePumpTest, SlicesThatWakeLateDoNotLengthenThePause)
{
    // Each slice wakes 3 ms late: counted slice by slice, 300 ms would last 390.
    clock.setLateWakeUp(3);
    // With every wake 3 ms late, the wait may overshoot by at most one late wake, so it lasts
    // between 300 and 303 ms.
    pump.PumpSleep(300);
    EXPECT_GE(clock.monotonicMs(), 300);
    EXPECT_LE(clock.monotonicMs(), 303);
    EXPECT_EQ(events.dispatchCount(), static_cast<int>(clock.sleeps().size()));
}

TEST_F(MessagePumpTest, EventsDueDuringTheWaitRunInsideIt)
{
    std::vector<qint64> firedAt;
    // The event is due at 35 ms. Dispatches run at 0, 10, 20, 30 and 40 ms, and 40 is the first of
    // these at or after 35.
    clock.at(35, [&] { firedAt.push_back(clock.monotonicMs()); });
    pump.PumpSleep(100);
    // Pumping happens before each slice, so the event due at 35 ms runs at the 40 ms pump.
    EXPECT_EQ(firedAt, std::vector<qint64>{40});
    EXPECT_EQ(clock.monotonicMs(), 100);
}

TEST_F(MessagePumpTest, QuitRequestIsConsumedAndLeavesLaterEventsQueued)
{
    bool fired = false;
    clock.at(0, [&] { fired = true; });
    events.requestQuit();
    pump.PumpMessages();
    // The first pass takes the quit request off the queue and leaves the event due at 0 unrun.
    // Only the second pass runs it.
    EXPECT_FALSE(events.quitQueued());
    EXPECT_FALSE(fired);
    pump.PumpMessages();
    EXPECT_TRUE(fired);
}

} // namespace
