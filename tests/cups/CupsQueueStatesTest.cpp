/*
 * Checks that CupsQueueStates reports a queue's stopped and accepting flags, state reasons and
 * message as the CUPS scheduler holds them. The fixture creates a throwaway queue with lpadmin,
 * pointed at the capture backend, and deletes it afterwards. The test changes the queue's state
 * with the CUPS command-line tools and reads it back after each change.
 */
#include "platform/linux/CupsQueueStates.h"

#include "tests/fakes/CaptureQueue.h"

#include <QProcess>
#include <QUuid>

#include <gtest/gtest.h>

namespace {
// True only when the program finished within 30 s, exited normally and returned 0. A program that
// cannot start also counts as a failure.
bool run(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    return process.waitForFinished(30000) && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

/// A queue of this test's own, so stopping it disturbs nobody else's jobs.
class CupsQueueStatesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const CaptureQueues queues = CaptureQueues::fromEnvironment();
        if (!queues.complete())
            GTEST_SKIP() << "no CUPS capture queues: run through scripts/test.sh";
        // The random suffix keeps this queue from clashing with queues of other runs.
        queue = QStringLiteral("trelvo-state-") + QUuid::createUuid().toString(QUuid::Id128).left(12);
        // -E enables the queue and makes it accept jobs, which the test's first checks rely on.
        ASSERT_TRUE(run(QStringLiteral("lpadmin"), {QStringLiteral("-p"), queue, QStringLiteral("-E"), QStringLiteral("-v"), QStringLiteral("trelvo-capture:") + queues.captureDir}));
    }
    void TearDown() override
    {
        // A skipped set-up leaves queue empty, so there is nothing to remove.
        if (!queue.isEmpty())
            run(QStringLiteral("lpadmin"), {QStringLiteral("-x"), queue});
    }

    QString queue;
    CupsQueueStates states;
};
} // namespace

TEST_F(CupsQueueStatesTest, StoppedAndRejectingQueues_AreSeenAsTheSchedulerHasThem)
{
    std::optional<QueueState> state = states.stateOf(queue);
    ASSERT_TRUE(state);
    EXPECT_FALSE(state->stopped);
    EXPECT_TRUE(state->acceptingJobs);
    EXPECT_TRUE(state->reasons.isEmpty()) << state->reasons.join(u' ').toStdString();

    // cupsdisable -r stops the queue and records a message. The test expects the "paused" reason
    // to appear while the queue still accepts jobs.
    ASSERT_TRUE(run(QStringLiteral("cupsdisable"), {QStringLiteral("-r"), QStringLiteral("Out of paper in tray 2"), queue}));
    state = states.stateOf(queue);
    ASSERT_TRUE(state);
    EXPECT_TRUE(state->stopped);
    EXPECT_TRUE(state->acceptingJobs);
    EXPECT_TRUE(state->reasons.contains(QStringLiteral("paused"))) << state->reasons.join(u' ').toStdString();
    EXPECT_EQ(state->message, QStringLiteral("Out of paper in tray 2"));

    // cupsreject turns off accepting separately from stopping, so afterwards the queue is both
    // stopped and not accepting.
    ASSERT_TRUE(run(QStringLiteral("cupsreject"), {queue}));
    state = states.stateOf(queue);
    ASSERT_TRUE(state);
    EXPECT_TRUE(state->stopped);
    EXPECT_FALSE(state->acceptingJobs);

    ASSERT_TRUE(run(QStringLiteral("cupsenable"), {queue}));
    ASSERT_TRUE(run(QStringLiteral("cupsaccept"), {queue}));
    state = states.stateOf(queue);
    ASSERT_TRUE(state);
    EXPECT_FALSE(state->stopped);
    EXPECT_TRUE(state->acceptingJobs);

    // A queue name that doesn't exist gives no state at all rather than a default one.
    EXPECT_FALSE(states.stateOf(queue + QStringLiteral("-none")));
}
