/*
 * Tests CupsSpooler's job lookups on the raw capture queue of the CUPS test environment. Each test
 * starts a job under a fresh title, then asks the spooler for it by id and by title. It checks
 * whether the scheduler regards the job as accepted. For an unfinished job it also checks that
 * cancelling leaves the job findable in the cancelled state. The tests skip when the environment
 * doesn't name the capture queues.
 */
#include "platform/linux/CupsSpooler.h"

#include "tests/fakes/CaptureQueue.h"

#include <QUuid>

#include <gtest/gtest.h>

namespace {

class CupsJobQueriesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        queues = CaptureQueues::fromEnvironment();
        if (!queues.complete())
            GTEST_SKIP() << "no CUPS capture queues: run through scripts/test.sh";
        // A random 12-character tag keeps this run's jobs apart from jobs earlier runs left in the
        // same queue.
        title = QStringLiteral("journal probe ") + QUuid::createUuid().toString(QUuid::Id128).left(12);
    }

    CaptureQueues queues;
    CupsSpooler spooler;
    QString title;
};

TEST_F(CupsJobQueriesTest, AJobCutOffBeforeItsEndIsNotAcceptedAndCanBeCancelled)
{
    // Taken before the job starts, so jobsTitled, given this time, still includes the job.
    const QDateTime before = QDateTime::currentDateTimeUtc();
    auto printer = spooler.openPrinter(queues.raw);
    ASSERT_TRUE(printer);
    ASSERT_TRUE(printer->startDoc(title));
    const int id = printer->jobId();
    ASSERT_GT(id, 0);
    // There is no endDoc here, so the job stays unfinished, and accepted() is expected to be
    // false.
    ASSERT_TRUE(printer->write("half a document"));

    SpoolJob job;
    ASSERT_EQ(spooler.job(queues.raw, id, job), SpoolLookup::Found);
    EXPECT_FALSE(job.accepted());
    EXPECT_EQ(job.title, title);
    QList<SpoolJob> titled;
    ASSERT_EQ(spooler.jobsTitled(queues.raw, title, before, titled), SpoolLookup::Found);
    ASSERT_EQ(titled.size(), 1);
    EXPECT_EQ(titled.first().id, id);

    EXPECT_TRUE(spooler.cancelJob(queues.raw, id));
    ASSERT_EQ(spooler.job(queues.raw, id, job), SpoolLookup::Found);
    EXPECT_EQ(job.state, SpoolJobState::Cancelled);
    EXPECT_FALSE(job.accepted());
}

TEST_F(CupsJobQueriesTest, AFinishedDocumentIsAcceptedAndFoundByTitle)
{
    const QDateTime before = QDateTime::currentDateTimeUtc();
    int id = 0;
    {
        // The printer lives only inside this block, so it is destroyed after close() and before
        // the job is queried.
        auto printer = spooler.openPrinter(queues.raw);
        ASSERT_TRUE(printer);
        ASSERT_TRUE(printer->startDoc(title));
        id = printer->jobId();
        ASSERT_TRUE(printer->write("a whole document"));
        ASSERT_TRUE(printer->endDoc());
        ASSERT_TRUE(printer->close());
    }
    SpoolJob job;
    ASSERT_EQ(spooler.job(queues.raw, id, job), SpoolLookup::Found);
    EXPECT_TRUE(job.accepted());
    QList<SpoolJob> titled;
    ASSERT_EQ(spooler.jobsTitled(queues.raw, title, before, titled), SpoolLookup::Found);
    ASSERT_EQ(titled.size(), 1);
    EXPECT_TRUE(titled.first().accepted());
    // A time a minute after the job started excludes it, yet the lookup itself still reports Found
    // with an empty list.
    EXPECT_EQ(spooler.jobsTitled(queues.raw, title, before.addSecs(60), titled), SpoolLookup::Found);
    EXPECT_TRUE(titled.isEmpty());
    // An id expected to match no job reports NotFound instead of Found.
    EXPECT_EQ(spooler.job(queues.raw, 99999999, job), SpoolLookup::NotFound);
}

} // namespace
