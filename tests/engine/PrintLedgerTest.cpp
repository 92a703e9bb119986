/*
 * Tests that the ledger gives each copy of a file to the spooler exactly once, across restarts,
 * kills at any step of a hand-over, power cuts, an unreachable spooler and a second instance
 * taking over. The fixture's journal, claim share, file identities, spooler and clock outlive any
 * Instance, so start() acts as a restart that loses only the in-memory claims and ledger. printRaw
 * follows the print job's order: beforeHandOver journals the copy, then startDoc, jobNamed, write,
 * endDoc and accepted. A later check() must settle whatever step was cut off, and its verdict
 * drives each test.
 */
#include "engine/PrintLedger.h"

#include "engine/PrintClaims.h"
#include "tests/fakes/FakeClaimFiles.h"
#include "tests/fakes/FakeClock.h"
#include "tests/fakes/FakeFileIdentities.h"
#include "tests/fakes/FakePrintJournal.h"
#include "tests/fakes/FakeSpooler.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

const QString base = QStringLiteral("/base/");
const QString path = QStringLiteral("/base/LASER/report.prn");
const QString title = QStringLiteral("report.prn");
const QString printer = QStringLiteral("Laser");
// Passed to every PrintClaims; the takeover test advances the clock by exactly this much before
// the second instance may print.
constexpr qint64 takeOverMs = 60000;

/// Where a raw copy's hand-over is cut off by a kill.
enum class Kill { None, AfterJournalled, AfterStartDoc, AfterJobNamed, AfterEndDoc };

/// One Trelvo process: its journal lives on (the disk), its claims object and ledger do not.
struct Instance {
    // The ledger is given the claims member, which is declared first and so is already built when
    // the ledger is constructed.
    Instance(FakePrintJournal& journalOnDisk, FakeClaimFiles& share, FakeFileIdentities& identities,
             FakeSpooler& spooler, FakeClock& clock, const QString& name)
        : claims(share, clock, name, takeOverMs), ledger(journalOnDisk, claims, identities, spooler, clock)
    {
    }
    // Must stay declared before ledger, because member order decides construction order and the
    // ledger takes a reference to it.
    PrintClaims claims;
    PrintLedger ledger;
};

class PrintLedgerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        spooler.addPrinter(printer);
        // The spooler's time starts in step with the clock, before any job exists.
        spooler.now = clock.now().toUTC();
        identities.create(path);
        start();
    }

    // Replacing the node destroys the old claims and ledger, while the fakes passed in by
    // reference keep their state.
    void start() { node = std::make_unique<Instance>(journal, share, identities, spooler, clock, QStringLiteral("A")); }

    PrintLedger::Verdict check(PrintLedger::Tracked& file)
    {
        // A fresh Tracked with an empty entry, so each check learns the file's state from the
        // journal as a new scan would; check() fills entry in.
        file = PrintLedger::Tracked{base, path, {}};
        QString problem;
        return node->ledger.check(file, problem);
    }

    /// Prints copies raw as the print job does, one journalled job per copy; stops at kill in copy killedCopy.
    void printRaw(PrintLedger::Tracked& file, int copies, Kill kill = Kill::None, int killedCopy = 0)
    {
        for (int copy = 1; copy <= copies; ++copy) {
            // The fourth argument counts this copy and those after it: with 3 copies it is 3, then
            // 2, then 1.
            ASSERT_TRUE(node->ledger.beforeHandOver(file, printer, title, copies - copy + 1, false));
            if (kill == Kill::AfterJournalled && copy == killedCopy)
                return;
            // Keeps the spooler's time in step with the clock before each job is opened.
            spooler.now = clock.now().toUTC();
            auto open = spooler.openPrinter(printer);
            ASSERT_TRUE(open->startDoc(title));
            if (kill == Kill::AfterStartDoc && copy == killedCopy)
                return;
            // The job id exists only after startDoc, so a kill at AfterStartDoc leaves a spooler
            // job the ledger never heard of.
            node->ledger.jobNamed(file, open->jobId());
            const int id = open->jobId();
            ASSERT_TRUE(open->write("bytes"));
            if (kill == Kill::AfterJobNamed && copy == killedCopy)
                return;
            ASSERT_TRUE(open->endDoc());
            if (kill == Kill::AfterEndDoc && copy == killedCopy)
                return;
            node->ledger.accepted(file, id);
        }
    }

    /// Checks and prints the file until the ledger says it is printed, as later cycles would.
    void printUntilPrinted(int copies)
    {
        PrintLedger::Tracked file;
        // At most three check-and-print rounds; if Printed has not come by then, the test fails.
        for (int cycle = 0; cycle < 3; ++cycle) {
            const PrintLedger::Verdict verdict = check(file);
            if (verdict == PrintLedger::Verdict::Printed)
                return;
            ASSERT_EQ(verdict, PrintLedger::Verdict::Print);
            // An entry id of 0 means nothing is journalled yet, so all copies go out; otherwise
            // only the copies the entry still owes.
            printRaw(file, file.entry.id == 0 ? copies : file.entry.copiesLeft());
        }
        FAIL() << "never printed";
    }

    FakeClock clock;
    FakeSpooler spooler;
    FakeFileIdentities identities;
    FakePrintJournal journal;
    FakeClaimFiles share;
    std::unique_ptr<Instance> node;
};

TEST_F(PrintLedgerTest, APrintedFileIsNeverPrintedAgain)
{
    PrintLedger::Tracked file;
    ASSERT_EQ(check(file), PrintLedger::Verdict::Print);
    printRaw(file, 2);
    // Repeated checks must keep saying Printed and never send again.
    for (int cycle = 0; cycle < 30; ++cycle)
        ASSERT_EQ(check(file), PrintLedger::Verdict::Printed) << cycle;
    // After a restart the verdict can only come from the journal, which outlives the instance.
    start();
    EXPECT_EQ(check(file), PrintLedger::Verdict::Printed);
    EXPECT_EQ(spooler.acceptedJobs(), 2);
    // The spooler numbers its jobs from 1, so two copies give ids 1 and 2.
    EXPECT_EQ(file.entry.acceptedJobs, (QList<int>{1, 2}));
}

TEST_F(PrintLedgerTest, AKillOrPowerCutAtAnyStepOfAnyCopyGivesEachCopyExactlyOnce)
{
    // 2 × 4 × 3 = 24 scenarios; each one resets the jobs, journal, share and identity but not the
    // clock.
    for (const bool powerCut : {false, true}) {
        for (const Kill kill :
             {Kill::AfterJournalled, Kill::AfterStartDoc, Kill::AfterJobNamed, Kill::AfterEndDoc}) {
            for (int killedCopy = 1; killedCopy <= 3; ++killedCopy) {
                SCOPED_TRACE(testing::Message() << (powerCut ? "power cut " : "kill ") << int(kill)
                                                << " in copy " << killedCopy);
                spooler.jobs().clear();
                journal = FakePrintJournal();
                share = FakeClaimFiles();
                identities.create(path);
                start();
                PrintLedger::Tracked file;
                ASSERT_EQ(check(file), PrintLedger::Verdict::Print);
                printRaw(file, 3, kill, killedCopy);
                if (powerCut) {
                    // What was not synced is gone; the spooler keeps its jobs.
                    journal.powerCut();
                    share.powerCut();
                }

                // 5 s is well under takeOverMs, and the restarted instance carries the same name
                // A.
                clock.advance(5000);
                start();
                // Three copies in all must be accepted, however many were already out before the
                // kill.
                printUntilPrinted(3);
                EXPECT_EQ(spooler.acceptedJobs(), 3);
                // A document cut off mid-way is cancelled, so the scheduler never prints what it has of it.
                for (const FakeSpoolJob& job : spooler.jobs())
                    EXPECT_TRUE(job.ended || job.cancelled) << job.id;
            }
        }
    }
}

TEST_F(PrintLedgerTest, AHandOverThatCannotBeAskedAboutWaitsWithoutSendingAgain)
{
    PrintLedger::Tracked file;
    ASSERT_EQ(check(file), PrintLedger::Verdict::Print);
    // Cut off after endDoc, before accepted: the spooler has the job but the ledger never recorded
    // it.
    printRaw(file, 1, Kill::AfterEndDoc, 1);
    start();
    spooler.unreachable = true;
    // While the spooler cannot be asked, the check neither prints nor calls the file printed.
    EXPECT_EQ(check(file), PrintLedger::Verdict::Unresolved);
    EXPECT_EQ(check(file), PrintLedger::Verdict::Unresolved);
    spooler.unreachable = false;
    EXPECT_EQ(check(file), PrintLedger::Verdict::Printed);
    // Still only the one job from before the kill.
    EXPECT_EQ(spooler.jobs().size(), 1u);
}

TEST_F(PrintLedgerTest, AJobTheSpoolerNoLongerRemembersCountsAsPrinted)
{
    PrintLedger::Tracked file;
    ASSERT_EQ(check(file), PrintLedger::Verdict::Print);
    printRaw(file, 1, Kill::AfterEndDoc, 1);
    // The spooler loses its record of the job, so the ledger cannot confirm it directly.
    spooler.jobs()[0].forgotten = true;
    start();
    EXPECT_EQ(check(file), PrintLedger::Verdict::Printed);
}

TEST_F(PrintLedgerTest, ANewFileUnderTheNameOfARemovedOneIsPrinted)
{
    PrintLedger::Tracked file;
    ASSERT_EQ(check(file), PrintLedger::Verdict::Print);
    printRaw(file, 1);
    ASSERT_EQ(check(file), PrintLedger::Verdict::Printed);
    // Removal is journalled here, so the next version of the file under the same path starts a new
    // entry.
    node->ledger.removed(file);
    identities.create(path);
    EXPECT_EQ(check(file), PrintLedger::Verdict::Print);

    // The removal went through but a kill came before it was journalled: the new version prints too.
    printRaw(file, 1);
    // A new identity with no removed() call, then a restart; the fresh entry id of 0 shows the old
    // entry was not reused.
    identities.create(path);
    start();
    EXPECT_EQ(check(file), PrintLedger::Verdict::Print);
    EXPECT_EQ(file.entry.id, 0);
}

TEST_F(PrintLedgerTest, NothingIsPrintedWhileTheJournalCannotBeWritten)
{
    journal.setBroken(true);
    PrintLedger::Tracked file;
    // Unusable before any printing when the journal cannot be written.
    EXPECT_EQ(check(file), PrintLedger::Verdict::Unusable);
    journal.setBroken(false);
    ASSERT_EQ(check(file), PrintLedger::Verdict::Print);
    journal.setBroken(true);
    // The hand-over is refused once the journal breaks, so nothing reaches the spooler
    // unjournalled.
    EXPECT_FALSE(node->ledger.beforeHandOver(file, printer, title, 1, false));
}

TEST_F(PrintLedgerTest, AnotherInstanceTakesOverTheCopiesADeadOneLeft)
{
    FakePrintJournal journalOfB;
    // B has its own empty journal but shares the claim files, identities, spooler and clock with
    // A.
    Instance nodeB(journalOfB, share, identities, spooler, clock, QStringLiteral("B"));
    node->claims.heartbeat(base);
    PrintLedger::Tracked file;
    ASSERT_EQ(check(file), PrintLedger::Verdict::Print);
    // Copies 1 and 2 are accepted; copy 3's job is named but never ended when A dies.
    printRaw(file, 3, Kill::AfterJobNamed, 3);

    PrintLedger::Tracked taken{base, path, {}};
    QString problem;
    // A's claim is still fresh, so B must wait.
    EXPECT_EQ(nodeB.ledger.check(taken, problem), PrintLedger::Verdict::HeldElsewhere);
    clock.advance(takeOverMs);
    ASSERT_EQ(nodeB.ledger.check(taken, problem), PrintLedger::Verdict::Print);
    // B's own journal is empty, so the one owed copy it finds does not come from that journal.
    EXPECT_EQ(taken.entry.copiesLeft(), 1);
    ASSERT_TRUE(nodeB.ledger.beforeHandOver(taken, printer, title, taken.entry.copiesLeft(), false));
    // 99 is an arbitrary id; accepted needs no matching spooler job here.
    nodeB.ledger.accepted(taken, 99);
    EXPECT_EQ(taken.entry.state, JournalState::Printed);
    // The third job, left open by A, is cancelled rather than left to print.
    EXPECT_TRUE(spooler.jobs()[2].cancelled);
}

TEST_F(PrintLedgerTest, AFileWhoseCopiesWereNeverHandedOverIsLetGo)
{
    FakePrintJournal journalOfB;
    Instance nodeB(journalOfB, share, identities, spooler, clock, QStringLiteral("B"));
    PrintLedger::Tracked file;
    ASSERT_EQ(check(file), PrintLedger::Verdict::Print);
    // The claim is released without any hand-over, so B may print at once with no clock advance.
    node->ledger.letGo(file);
    PrintLedger::Tracked other{base, path, {}};
    QString problem;
    EXPECT_EQ(nodeB.ledger.check(other, problem), PrintLedger::Verdict::Print);
}

TEST_F(PrintLedgerTest, EntriesOfRemovedFilesAgeOut)
{
    PrintLedger::Tracked file;
    ASSERT_EQ(check(file), PrintLedger::Verdict::Print);
    printRaw(file, 1);
    node->ledger.removed(file);
    // One second short of keepRemovedDays in milliseconds, so the removed entry stays; the next 2
    // s cross the limit.
    clock.advance(PrintLedger::keepRemovedDays * 24 * 3600 * 1000 - 1000);
    node->ledger.ageOut();
    EXPECT_EQ(journal.entries().size(), 1);
    clock.advance(2000);
    node->ledger.ageOut();
    EXPECT_TRUE(journal.entries().isEmpty());
}

TEST_F(PrintLedgerTest, AtStartUpOpenHandOversAreSettledAndGoneFilesClosed)
{
    PrintLedger::Tracked file;
    ASSERT_EQ(check(file), PrintLedger::Verdict::Print);
    // Killed after naming the only job; then the file itself disappears.
    printRaw(file, 1, Kill::AfterJobNamed, 1);
    identities.forget(path);
    start();
    // settleAll cancels the open job, closes its journal entry and deletes the file's claim under
    // the share's claims folder.
    node->ledger.settleAll(base);
    EXPECT_TRUE(spooler.jobs()[0].cancelled);
    EXPECT_TRUE(journal.unfinished().isEmpty());
    EXPECT_FALSE(share.contains(QStringLiteral("/base/.trelvo-claims/LASER/report.prn")));
}

} // namespace
