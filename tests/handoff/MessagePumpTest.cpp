/*
 * Checks how MessagePump waits while keeping events flowing. A fake clock records each sleep and a
 * fake event pump runs callbacks scheduled on that clock, so tests count pumps and sleeps without
 * real time passing. PumpSleep should split a wait into 10 ms slices with a pump before each.
 * PumpMessages should stop at a pending quit request.
 */
#include "handoff/MessagePump.h"

#include "tests/fakes/FakeClock.h"
#include "tests/fakes/FakeEventPump.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

class MessagePumpTest : public ::testing::Test {
protected:
    FakeClock clock;
    FakeEventPump events{clock};
    MessagePump pump{events, clock};
};

TEST_F(MessagePumpTest, SleepsInTenMillisecondSlicesPumpingBeforeEach)
{
    struct Case {
        int ms;
        int slices;
    };
    // Slices are the wait rounded up to tens, so 15 ms gives two 10 ms sleeps and the last slice
    // overshoots. Zero or negative waits neither pump nor sleep.
    for (const Case c : std::vector<Case>{{100, 10}, {5, 1}, {1, 1}, {15, 2}, {0, 0}, {-20, 0}}) {
        // Fresh objects per case, so dispatch counts and recorded sleeps start from zero.
        FakeClock localClock;
        FakeEventPump localEvents(localClock);
        MessagePump localPump(localEvents, localClock);
        localPump.PumpSleep(c.ms);
        EXPECT_EQ(localEvents.dispatchCount(), c.slices) << c.ms << " ms";
        EXPECT_EQ(localClock.sleeps(), std::vector<int>(c.slices, 10)) << c.ms << " ms";
    }
}

TEST_F(MessagePumpTest, EventsDueDuringTheWaitRunInsideIt)
{
    std::vector<qint64> firedAt;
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
    // The quit is queued ahead of the event already due at 0 ms. The first pump takes only the
    // quit, and the second runs the event.
    events.requestQuit();
    pump.PumpMessages();
    EXPECT_FALSE(events.quitQueued());
    EXPECT_FALSE(fired);
    pump.PumpMessages();
    EXPECT_TRUE(fired);
}

} // namespace
