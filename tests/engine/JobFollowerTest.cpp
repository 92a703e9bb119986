/*
 * Tests JobFollower, which reads the spooler state of each job listed in a journal entry and
 * decides whether the file may go. Each case builds a fresh fake spooler with one printer, sends
 * one document per wanted state, records each job id in the entry and then overwrites that job's
 * state. The case then checks the outcome and the position of the first failed job. The second
 * test checks a forgotten job and a spooler that cannot be reached.
 */
#include "engine/JobFollower.h"

#include "tests/fakes/FakeSpooler.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(JobFollowerTest, TheFileMayGoOnlyWhenThePrinterFinishedEveryJob)
{
    struct Case {
        std::vector<SpoolJobState> states;
        JobFollower::Outcome expected;
        // The 1-based position among the entry's jobs of the first Aborted or Cancelled one, so
        // {Cancelled, Processing} gives 1 and {Completed, Aborted} gives 2; 0 is expected when no
        // job failed.
        int failedJob;
    };
    using S = SpoolJobState;
    using O = JobFollower::Outcome;
    const std::vector<Case> cases{
        {{S::Completed, S::Completed}, O::Finished, 0},
        {{S::Completed, S::Processing}, O::Underway, 0},
        {{S::Pending}, O::Underway, 0},
        {{S::Held}, O::Underway, 0},
        {{S::Stopped}, O::Underway, 0},
        {{S::Completed, S::Aborted}, O::Failed, 2},
        {{S::Cancelled, S::Processing}, O::Failed, 1},
    };
    for (const Case& c : cases) {
        FakeSpooler spooler;
        spooler.addPrinter(QStringLiteral("Laser"));
        JournalEntry entry;
        entry.printer = QStringLiteral("Laser");
        for (SpoolJobState state : c.states) {
            auto printer = spooler.openPrinter(QStringLiteral("Laser"));
            printer->startDoc(QStringLiteral("a.prn"));
            entry.acceptedJobs.append(printer->jobId());
            printer->endDoc();
            // The state is set after endDoc on the job just queued, so the follower sees exactly
            // the state the case lists.
            spooler.jobs().back().state = state;
        }
        int failedJob = 0;
        EXPECT_EQ(JobFollower(spooler).follow(entry, failedJob), c.expected) << int(c.states.back());
        EXPECT_EQ(failedJob, c.failedJob);
    }
}

TEST(JobFollowerTest, ForgottenJobsAreFinishedAndAnUnreachableSpoolerIsWaitedFor)
{
    FakeSpooler spooler;
    spooler.addPrinter(QStringLiteral("Laser"));
    auto printer = spooler.openPrinter(QStringLiteral("Laser"));
    printer->startDoc(QStringLiteral("a.prn"));
    JournalEntry entry;
    entry.printer = QStringLiteral("Laser");
    // The entry lists the real job id and a 0; with the real job marked forgotten, follow still
    // answers Finished.
    entry.acceptedJobs = {printer->jobId(), 0};
    printer->endDoc();
    spooler.jobs().back().forgotten = true;
    int failedJob = 0;
    JobFollower follower(spooler);
    EXPECT_EQ(follower.follow(entry, failedJob), JobFollower::Outcome::Finished);
    // The same entry now gives Underway, so a spooler that cannot be asked is waited for rather
    // than read as success or failure.
    spooler.unreachable = true;
    EXPECT_EQ(follower.follow(entry, failedJob), JobFollower::Outcome::Underway);
}

} // namespace
