/*
 * Tests PrintClaims, which lets several instances sharing one base folder agree on which of them
 * prints a file. A claim is a file under a claims folder beneath the base, mirroring the print
 * file's path relative to the base. Its lines record the owner and the progress, which a restarted
 * owner or a taker reads back into a ClaimRecord. Instances call heartbeat on the base, and a
 * claim is taken over only when its owner's stamp has stood still for the take-over time. All
 * three nodes share one fake file store and one fake clock.
 */
#include "engine/PrintClaims.h"

#include "tests/fakes/FakeClaimFiles.h"
#include "tests/fakes/FakeClock.h"

#include <gtest/gtest.h>

namespace {

const QString base = QStringLiteral("/share/base/");
const QString file = QStringLiteral("/share/base/LASER/report.prn");
// Take-over time in milliseconds, the same for all three nodes.
constexpr qint64 takeOverMs = 60000;

class PrintClaimsTest : public ::testing::Test {
protected:
    FakeClaimFiles files;
    FakeClock clock;
    PrintClaims nodeA{files, clock, QStringLiteral("A"), takeOverMs};
    PrintClaims nodeB{files, clock, QStringLiteral("B"), takeOverMs};
    PrintClaims nodeC{files, clock, QStringLiteral("C"), takeOverMs};
    // Output of claim: filled with what the claim file holds when the caller ends up owning it.
    ClaimRecord record;
};

TEST_F(PrintClaimsTest, OneInstanceHoldsAFileUntilItLetsGo)
{
    EXPECT_EQ(nodeA.claim(base, file, record), PrintClaims::Result::Mine);
    // The claim file sits under the base's claims folder at the print file's path relative to the
    // base.
    EXPECT_TRUE(files.contains(QStringLiteral("/share/base/.trelvo-claims/LASER/report.prn")));
    EXPECT_EQ(nodeB.claim(base, file, record), PrintClaims::Result::Others);
    // A note from an instance that does not own the claim is refused, so B cannot mark A's file as
    // printed.
    EXPECT_FALSE(nodeB.note(base, file, ClaimRecord::printedLine(), WriteDurability::Synced));

    nodeA.release(base, file);
    EXPECT_EQ(nodeB.claim(base, file, record), PrintClaims::Result::Mine);
    // Releasing is only the owner's to do.
    nodeA.release(base, file);
    EXPECT_EQ(nodeA.claim(base, file, record), PrintClaims::Result::Others);
}

TEST_F(PrintClaimsTest, AfterARestartTheClaimIsStillOursWithItsProgress)
{
    ASSERT_EQ(nodeA.claim(base, file, record), PrintClaims::Result::Mine);
    // The second number of the identity is read back as the inode; the 3 passed to fileLine comes
    // back as the copy count.
    const FileIdentity version{file, 1, 2, 3, 4};
    ASSERT_TRUE(nodeA.note(base, file, ClaimRecord::fileLine(version, 3), WriteDurability::Synced));
    ASSERT_TRUE(nodeA.note(base, file, ClaimRecord::sendingLine(clock.now().toUTC()), WriteDurability::Synced));
    ASSERT_TRUE(nodeA.note(base, file, ClaimRecord::acceptedLine(41), WriteDurability::Synced));
    ASSERT_TRUE(nodeA.note(base, file, ClaimRecord::sendingLine(clock.now().toUTC()), WriteDurability::Synced));
    // This last line is only Written, not Synced, yet the restarted instance still reads it back.
    ASSERT_TRUE(nodeA.note(base, file, ClaimRecord::jobLine(42), WriteDurability::Written));

    // A new object with the same name stands for the restarted process; it shares the file store
    // with the old one.
    PrintClaims restarted(files, clock, QStringLiteral("A"), takeOverMs);
    ASSERT_EQ(restarted.claim(base, file, record), PrintClaims::Result::Mine);
    // The restarted owner gets 3 copies from the file line, job 41 from the accepted line, a
    // sending time from the last sending line and pending job 42 from the job line. printed stays
    // false because no printed line was noted.
    EXPECT_EQ(record.copies, 3);
    EXPECT_EQ(record.file.inode, 2u);
    EXPECT_EQ(record.acceptedJobs, QList<int>{41});
    EXPECT_TRUE(record.sendingSince.isValid());
    EXPECT_EQ(record.pendingJobId, 42);
    EXPECT_FALSE(record.printed);
}

TEST_F(PrintClaimsTest, AClaimIsTakenOverOnlyAfterItsOwnerStoppedForTheTakeOverTime)
{
    // A's heartbeat starts before the claim, so the others have a stamp to watch.
    nodeA.heartbeat(base);
    ASSERT_EQ(nodeA.claim(base, file, record), PrintClaims::Result::Mine);
    nodeA.note(base, file, ClaimRecord::fileLine(FileIdentity{file, 1, 2, 3, 4}, 2), WriteDurability::Synced);
    nodeA.note(base, file, ClaimRecord::acceptedLine(7), WriteDurability::Synced);

    // A lives: however long B waits, the claim stays A's.
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(nodeB.claim(base, file, record), PrintClaims::Result::Others);
        // Each round advances a full take-over time, but A's fresh heartbeat restarts the wait
        // every time.
        clock.advance(takeOverMs);
        nodeA.heartbeat(base);
    }
    // A stops: B takes over once the stamp stood still for the whole time, not before.
    EXPECT_EQ(nodeB.claim(base, file, record), PrintClaims::Result::Others);
    // One millisecond short of the take-over time, the claim still stays with A; the very next
    // millisecond hands it to B.
    clock.advance(takeOverMs - 1);
    EXPECT_EQ(nodeB.claim(base, file, record), PrintClaims::Result::Others);
    clock.advance(1);
    // B inherits A's progress: accepted job 7 and 2 copies, with itself as owner.
    ASSERT_EQ(nodeB.claim(base, file, record), PrintClaims::Result::Mine);
    EXPECT_EQ(record.owner, QStringLiteral("B"));
    EXPECT_EQ(record.acceptedJobs, QList<int>{7});
    EXPECT_EQ(record.copies, 2);

    // A comes back: the file is no longer its to print.
    EXPECT_FALSE(nodeA.note(base, file, ClaimRecord::acceptedLine(8), WriteDurability::Synced));
    // A's note and claim are both refused after the takeover, and C is refused too right after B
    // took over.
    EXPECT_EQ(nodeA.claim(base, file, record), PrintClaims::Result::Others);
    EXPECT_EQ(nodeC.claim(base, file, record), PrintClaims::Result::Others);
}

TEST_F(PrintClaimsTest, OfTwoTakersOnlyOneGetsTheClaim)
{
    ASSERT_EQ(nodeA.claim(base, file, record), PrintClaims::Result::Mine);
    for (PrintClaims* taker : {&nodeB, &nodeC})
        EXPECT_EQ(taker->claim(base, file, record), PrintClaims::Result::Others);
    // A never calls heartbeat in this test. After the take-over time both B and C are alive and
    // racing for the same claim.
    clock.advance(takeOverMs);
    nodeB.heartbeat(base);
    nodeC.heartbeat(base);
    int mine = 0;
    // B and C each claim twice, B first. The total of 2 together with C's refusal afterwards shows
    // that B won and kept the claim.
    for (PrintClaims* taker : {&nodeB, &nodeC, &nodeB, &nodeC})
        mine += taker->claim(base, file, record) == PrintClaims::Result::Mine ? 1 : 0;
    // B took it and claims it again as its own; C never does.
    EXPECT_EQ(mine, 2);
    EXPECT_EQ(nodeC.claim(base, file, record), PrintClaims::Result::Others);
}

TEST_F(PrintClaimsTest, AClaimPutAsideByATakerThatDiedKeepsItsProgress)
{
    // This claim was put aside under a take-over area, with C named at the end of the file name.
    // Its lines say owner A, 2 copies, accepted job 9 and printed.
    const QString aside = QStringLiteral("/share/base/.trelvo-claims/.takeover/LASER/report.prn.by.C");
    files.createExclusive(aside, ClaimRecord::ownerLine(QStringLiteral("A")) +
                                     ClaimRecord::fileLine(FileIdentity{file, 1, 2, 3, 4}, 2) +
                                     ClaimRecord::acceptedLine(9) + ClaimRecord::printedLine());
    // B recovers the parked claim with its progress. It removes the parked copy and writes the
    // printed mark into the regular claim file.
    ASSERT_EQ(nodeB.claim(base, file, record), PrintClaims::Result::Mine);
    EXPECT_TRUE(record.printed);
    EXPECT_EQ(record.acceptedJobs, QList<int>{9});
    EXPECT_FALSE(files.contains(aside));
    EXPECT_TRUE(ClaimRecord::parse(*files.read(QStringLiteral("/share/base/.trelvo-claims/LASER/report.prn"))).printed);
}

TEST_F(PrintClaimsTest, AClaimAreaThatCannotBeWrittenFails)
{
    // A read-only claim area yields Failed rather than Others, so callers can tell a storage fault
    // apart from another owner.
    files.readOnly = true;
    EXPECT_EQ(nodeA.claim(base, file, record), PrintClaims::Result::Failed);
}

} // namespace
