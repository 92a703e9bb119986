/*
 * Exercises CupsSpooler on the raw and filtered capture queues of the CUPS test environment. It
 * covers looking up queues by exact name, reading driver and device URI, sending documents whole,
 * with over-long titles or aborted, and setting the user's default printer. Titles get random
 * suffixes so captures from other runs can't satisfy a check. Documents go through openPrinter,
 * startDoc, write, endDoc and close in that order. The tests then wait for the capture backend to
 * store the job under its title.
 */
#include "platform/linux/CupsSpooler.h"

#include "tests/fakes/CaptureQueue.h"

#include <QFile>
#include <QTemporaryDir>
#include <QUuid>

#include <gtest/gtest.h>

#include <thread>

namespace {

QString unique(const char* stem)
{
    // unique("raw") gives "raw-" plus 12 hex digits, 16 characters in all, which the long-title
    // test counts on.
    return QLatin1StringView(stem) + u'-' + QUuid::createUuid().toString(QUuid::Id128).left(12);
}

class CupsSpoolerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        queues = CaptureQueues::fromEnvironment();
        if (!queues.complete())
            GTEST_SKIP() << "no CUPS capture queues: run through scripts/test.sh";
    }

    CaptureQueues queues;
    CupsSpooler spooler;
};

TEST_F(CupsSpoolerTest, KnowsTheQueuesByTheirExactNames)
{
    EXPECT_TRUE(spooler.printerExists(queues.raw));
    EXPECT_TRUE(spooler.printerNames().contains(queues.raw));
    EXPECT_TRUE(spooler.printerNames().contains(queues.filtered));
    // An empty name, an unknown one and the raw queue's name without its last character must all
    // be unknown, so a lookup never matches by prefix.
    for (const QString& name : {QString(), unique("no-such-queue"), queues.raw.left(queues.raw.size() - 1)}) {
        EXPECT_FALSE(spooler.printerExists(name)) << name.toStdString();
        EXPECT_FALSE(spooler.openPrinter(name)) << name.toStdString();
    }

    const auto raw = spooler.driverAndPort(queues.raw);
    ASSERT_TRUE(raw);
    EXPECT_EQ(raw->driver, QStringLiteral("Local Raw Printer"));
    // The raw queue's device URI is the capture backend scheme followed by the capture directory.
    EXPECT_EQ(raw->port, QStringLiteral("trelvo-capture:") + queues.captureDir);
    EXPECT_FALSE(spooler.driverAndPort(unique("no-such-queue")));

    // Only the raw queue is expected to pass jobs unchanged. The filtered queue and an unknown
    // name both give false.
    EXPECT_TRUE(spooler.passesJobsUnchanged(queues.raw));
    EXPECT_FALSE(spooler.passesJobsUnchanged(queues.filtered));
    EXPECT_FALSE(spooler.passesJobsUnchanged(unique("no-such-queue")));
}

TEST_F(CupsSpoolerTest, ARawDocumentArrivesByteExactUnderItsTitle)
{
    QByteArray bytes;
    // All 256 byte values, three times over, so any change to control or high bytes would show in
    // the captured file.
    for (int i = 0; i < 3 * 256; ++i)
        bytes.append(static_cast<char>(i % 256));
    const QString title = unique("raw job");
    const auto printer = spooler.openPrinter(queues.raw);
    ASSERT_TRUE(printer);
    ASSERT_TRUE(printer->startDoc(title));
    // Two writes split at byte 100 check that chunks arrive joined in order.
    ASSERT_TRUE(printer->write(bytes.left(100)));
    ASSERT_TRUE(printer->write(bytes.mid(100)));
    ASSERT_TRUE(printer->endDoc());
    EXPECT_TRUE(printer->close());

    const QList<CapturedJob> jobs = waitForJobs(queues.captureDir, title, 1);
    ASSERT_EQ(jobs.size(), 1);
    EXPECT_EQ(capturedBytes(jobs[0]), bytes);
}

TEST_F(CupsSpoolerTest, ALongTitleIsCutOnACharacterInsteadOfLost)
{
    // 16 + 300 octets: over the 255 an IPP name holds, so an uncut title arrives as "Untitled".
    const QString title = unique("raw") + QString(150, QChar(0x0436));
    const auto printer = spooler.openPrinter(queues.raw);
    ASSERT_TRUE(printer);
    // startDoc must succeed with the over-long title; the title is shortened, and the job is not
    // refused.
    ASSERT_TRUE(printer->startDoc(title));
    ASSERT_TRUE(printer->write("x"));
    ASSERT_TRUE(printer->endDoc());

    // The capture keeps the first 200 octets of a title: the tag and 92 of its letters.
    EXPECT_EQ(waitForJobs(queues.captureDir, title.left(16 + 92), 1).size(), 1);
}

TEST_F(CupsSpoolerTest, AnAbortedDocumentIsNeverPrinted)
{
    const QString aborted = unique("aborted");
    const auto printer = spooler.openPrinter(queues.raw);
    ASSERT_TRUE(printer);
    ASSERT_TRUE(printer->startDoc(aborted));
    ASSERT_TRUE(printer->write(QByteArray(50000, 'a')));
    // abort() after data has been written is expected to drop the job, and close() must still
    // succeed afterwards.
    printer->abort();
    EXPECT_TRUE(printer->close());

    // The queue prints in order: once a later job is stored, the aborted one would be too.
    const QString later = unique("later");
    const auto second = spooler.openPrinter(queues.raw);
    ASSERT_TRUE(second && second->startDoc(later) && second->write("x") && second->endDoc());
    ASSERT_EQ(waitForJobs(queues.captureDir, later, 1).size(), 1);
    // Checked only once the later job is stored, so the aborted job's absence is not a timing
    // accident.
    EXPECT_TRUE(capturedJobs(queues.captureDir, aborted).isEmpty());
}

TEST_F(CupsSpoolerTest, TheDefaultPrinterIsTheUsersChoice)
{
    // The user's choice lands in an lpoptions file under HOME (and the server root for root);
    // both point into a scratch directory, so the machine's default stays as it was.
    QTemporaryDir scratch;
    ASSERT_TRUE(scratch.isValid());
    // The old HOME is kept so it can be restored after the thread ends.
    const QByteArray home = qgetenv("HOME");
    qputenv("HOME", QFile::encodeName(scratch.path()));
    qputenv("CUPS_SERVERROOT", QFile::encodeName(scratch.path()));
    // libcups reads the environment once per thread.
    std::thread([&] {
        // A spooler created inside the new thread, so libcups there reads the scratch HOME and
        // CUPS_SERVERROOT.
        CupsSpooler fresh;
        // Recorded first, so the last check can confirm that clearing the user's choice falls back
        // to it.
        const QString serverDefault = fresh.defaultPrinterName();
        for (const QString& name : {queues.raw, queues.filtered}) {
            EXPECT_TRUE(fresh.setDefaultPrinter(name)) << name.toStdString();
            EXPECT_EQ(fresh.defaultPrinterName(), name);
        }
        // A failed set keeps the previous choice, which is the filtered queue.
        EXPECT_FALSE(fresh.setDefaultPrinter(unique("no-such-queue")));
        EXPECT_EQ(fresh.defaultPrinterName(), queues.filtered);
        // No name takes the user's own default away again.
        EXPECT_TRUE(fresh.setDefaultPrinter(QString()));
        EXPECT_EQ(fresh.defaultPrinterName(), serverDefault);
    }).join();
    // Restored only after join, once the thread that needed the scratch paths has finished.
    qunsetenv("CUPS_SERVERROOT");
    qputenv("HOME", home);
    QStringList written;
    // The per-user file under HOME and the one in the server root; either may be absent, but at
    // least one must exist.
    for (const char* path : {".cups/lpoptions", "lpoptions"}) {
        QFile file(scratch.filePath(QLatin1StringView(path)));
        if (file.open(QIODevice::ReadOnly))
            written.append(QString::fromUtf8(file.readAll()));
    }
    ASSERT_FALSE(written.isEmpty());
    // No line in either file may begin with "Default ", so clearing the choice left no default
    // entry behind.
    for (const QString& text : written)
        EXPECT_FALSE(text.startsWith(QStringLiteral("Default ")) || text.contains(QStringLiteral("\nDefault ")))
            << text.toStdString();
}

} // namespace
