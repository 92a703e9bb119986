// Name look-ups bounded on the program's clock: a name server that never answers fails the wait at its
// deadline or at a stop, in virtual time, and what the look-up finds afterwards is handed back.
#include "platform/network/HostLookup.h"
#include "platform/qt/QtClock.h"
#include "tests/fakes/FakeClock.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>

namespace {

/// A look-up that returns only when the test lets it, as on a name server that does not answer.
struct SilentNameServer {
    std::promise<void> answer;
    std::shared_future<void> answered = answer.get_future().share();
    std::promise<int> discarded;

    std::function<int()> lookUp()
    {
        return [waiting = answered] {
            waiting.wait();
            return 42;
        };
    }
    std::function<void(int)> discard()
    {
        return [this](int late) { discarded.set_value(late); };
    }
};

TEST(HostLookupTest, ANameServerThatDoesNotAnswerFailsTheWaitAtItsDeadlineOrAtAStop)
{
    struct Case {
        const char* what;
        qint64 stopAtMs;
        qint64 endsAtMs;
        bool stopped;
    };
    for (const Case c : {Case{"deadline", -1, 10000, false}, Case{"stop", 1000, 1000 + 3000, true}}) {
        SCOPED_TRACE(c.what);
        FakeClock clock;
        NetworkTimeouts timeouts{10000, 60000};
        if (c.stopAtMs >= 0)
            timeouts.stopRequested = [&clock, c] { return clock.monotonicMs() >= c.stopAtMs; };
        SilentNameServer server;
        Deadline deadline(clock, timeouts.connectMs, timeouts);
        const std::optional<int> found = lookUpWithin<int>(deadline, 5, server.lookUp(), server.discard());
        EXPECT_FALSE(found);
        EXPECT_EQ(deadline.stopped(), c.stopped);
        EXPECT_GE(clock.monotonicMs(), c.endsAtMs);
        EXPECT_LE(clock.monotonicMs(), c.endsAtMs + 10);

        server.answer.set_value();
        std::future<int> discarded = server.discarded.get_future();
        ASSERT_EQ(discarded.wait_for(std::chrono::seconds(10)), std::future_status::ready);
        EXPECT_EQ(discarded.get(), 42) << "what the late look-up found is handed back to be freed";
    }
}

TEST(HostLookupTest, AnAnswerIsTakenAndOnlyDigitsCountAsAnAddress)
{
    QtClock clock;
    NetworkTimeouts timeouts{10000, 60000};
    Deadline deadline(clock, timeouts.connectMs, timeouts);
    bool discarded = false;
    const std::optional<int> found =
        lookUpWithin<int>(deadline, 5, [] { return 7; }, [&discarded](int) { discarded = true; });
    EXPECT_EQ(found, 7);
    EXPECT_FALSE(discarded);

    for (const char* address : {"127.0.0.1", "::1", "192.168.10.20"})
        EXPECT_TRUE(isNumericAddress(address)) << address;
    for (const char* name : {"localhost", "printer.example", "", "127.0.0.1.example"})
        EXPECT_FALSE(isNumericAddress(name)) << name;
}

} // namespace
