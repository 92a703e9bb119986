// What a raw file costs the print server, counted in its own access log, and which server receives it.
#include "core/Kernel.h"
#include "engine/PrintJob.h"
#include "core/PrinterConfig.h"
#include "core/MessagePump.h"
#include "platform/linux/CupsSpooler.h"
#include "platform/linux/LinuxFileSystem.h"
#include "platform/qt/QtGraphicPrinter.h"
#include "tests/cups/PrivateScheduler.h"
#include "tests/fakes/CaptureQueue.h"
#include "tests/fakes/ExactlyOnceFakes.h"
#include "tests/fakes/FakeClock.h"
#include "tests/fakes/FakeCopiesQuery.h"
#include "tests/fakes/FakeEventPump.h"
#include "tests/fakes/FakeMainView.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

#include <unistd.h>

namespace {

/// The program's printing parts as main wires them, on whatever server the current thread talks to.
struct Printing {
    // Members are built in declaration order. spooler precedes graphic, whose lambda calls it, and
    // job comes last because it references all the parts before it.
    QTemporaryDir folder;
    FakeClock clock;
    FakeEventPump events{clock};
    MessagePump pump{events, clock};
    LinuxFileSystem files{clock};
    CupsSpooler spooler;
    // The graphic printer takes its printer list from the spooler, so both see the printers of the
    // same server.
    QtGraphicPrinter graphic{[this] { return spooler.printerNames(); }};
    FakeMainView view;
    FakeCopiesQuery copiesQuery{clock};
    Kernel kernel;
    PrinterConfig record;
    QStringList reports;
    ExactlyOnceFakes exactlyOnce{spooler, clock};
    // An empty PrintWays gives the job no special ways, which suffices for raw files without an
    // extension.
    PrintJob job{files, spooler, graphic, view, pump, clock, copiesQuery, PrintWays{}, exactlyOnce.display, exactlyOnce.ledger,
                 exactlyOnce.board};

    explicit Printing(const QString& printer)
    {
        record.printerName = printer;
        record.copies = 1;
        // Every kernel report is collected so a test can require an empty list or an exact
        // message.
        kernel.reportCallback = [this](const QString& message, int) { reports.append(message); };
    }

    /// Drops a raw file (no extension) and prints it as the scan cycle would.
    bool print(const QString& fileName, const QByteArray& content = "raw bytes\f")
    {
        QFile file(folder.filePath(fileName));
        // A short write makes the helper fail before PrintFile runs, so no partial file is
        // printed.
        if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size())
            return false;
        file.close();
        return job.PrintFile(kernel, file.fileName(), record, fileName);
    }
};

// Each test gets its own scheduler, so the access log holds only that test's requests.
class PrintServerRequestsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The capture backend must run as root, as for the shared test queues.
        if (geteuid() != 0)
            GTEST_SKIP() << "a private scheduler with capture queues needs root";
        // The scheduler is started with four queues, queue1 to queue4.
        server = std::make_unique<PrivateScheduler>(4);
        ASSERT_TRUE(server->running()) << server->problem().toStdString();
    }

    std::unique_ptr<PrivateScheduler> server;
};

TEST_F(PrintServerRequestsTest, ARawFileCostsCreateJobAndSendDocumentOnly)
{
    PrivateScheduler::runWithServer(server->socket(), [&] {
        // queue(3) is "queue3", the third of four queues, which is why the graphic printer's
        // zero-based index is expected to be 2.
        Printing printing(PrivateScheduler::queue(3));
        // The first cycle reads the printers and subscribes to their changes.
        printing.spooler.refreshPrinters();
        ASSERT_TRUE(printing.print(QStringLiteral("first"))) << printing.kernel.kernelMessage.toStdString();
        EXPECT_EQ(printing.graphic.printerIndex(), 2);
        // before is the number of requests logged once the first file's Send-Document shows up.
        // Everything from the first cycle is left out of the count below.
        const qsizetype before = server->operationsEndingWith(QStringLiteral("Send-Document")).size();

        printing.spooler.refreshPrinters();
        ASSERT_TRUE(printing.print(QStringLiteral("second")));
        ASSERT_TRUE(printing.print(QStringLiteral("third")));
        const QStringList perFile{QStringLiteral("Create-Job"), QStringLiteral("Send-Document")};
        // Five new requests are expected: one Get-Notifications for the second refresh, then
        // Create-Job and Send-Document for each of the two files. Since operationsAfter returns
        // every entry after before, a sixth request would also make this fail.
        EXPECT_EQ(server->operationsAfter(before, before + 5),
                  QStringList{QStringLiteral("Get-Notifications")} + perFile + perFile);
        EXPECT_EQ(printing.graphic.printerIndex(), 2);
        EXPECT_TRUE(printing.reports.isEmpty()) << printing.reports.join(u'\n').toStdString();
    });
    // The capture directory is a plain path, so waiting for the job needs no libcups and runs on
    // the test's own thread.
    EXPECT_EQ(waitForJobs(server->captureDir(), QStringLiteral("third"), 1).size(), 1);
}

TEST_F(PrintServerRequestsTest, PrintersAddedOrDeletedInCupsCountFromTheNextCycle)
{
    PrivateScheduler::runWithServer(server->socket(), [&] {
        Printing printing(PrivateScheduler::queue(4));
        printing.spooler.refreshPrinters();
        ASSERT_TRUE(printing.print(QStringLiteral("before")));

        const QString added = QStringLiteral("added");
        // lpadmin -p ... -E -v adds and enables a queue named "added" on the capture backend, and
        // -x deletes queue4.
        ASSERT_TRUE(server->runTool(QStringLiteral("lpadmin"), {QStringLiteral("-p"), added, QStringLiteral("-E"),
                                                               QStringLiteral("-v"), QStringLiteral("trelvo-capture:") + server->captureDir()}));
        ASSERT_TRUE(server->runTool(QStringLiteral("lpadmin"), {QStringLiteral("-x"), PrivateScheduler::queue(4)}));
        const qsizetype before = server->operations().size();
        // The refresh after both changes is the next cycle in which they count.
        printing.spooler.refreshPrinters();

        // The deleted printer is found out before anything is sent, and the file stays.
        EXPECT_FALSE(printing.print(QStringLiteral("deleted")));
        EXPECT_EQ(printing.reports, QStringList{QStringLiteral("The target printer %1 is currently not defined")
                                                    .arg(PrivateScheduler::queue(4))});
        EXPECT_TRUE(QFileInfo::exists(printing.folder.filePath(QStringLiteral("deleted"))));
        // At least one further request is awaited, and none of the requests after before may be a
        // Create-Job.
        EXPECT_FALSE(server->operationsAfter(before, before + 1).contains(QStringLiteral("Create-Job")));

        // The record is retargeted to the new queue, which must work in the same cycle.
        printing.record.printerName = added;
        EXPECT_TRUE(printing.print(QStringLiteral("on-added"))) << printing.kernel.kernelMessage.toStdString();
        EXPECT_TRUE(printing.spooler.printerNames().contains(added));
        EXPECT_FALSE(printing.spooler.printerNames().contains(PrivateScheduler::queue(4)));
    });
    EXPECT_EQ(waitForJobs(server->captureDir(), QStringLiteral("on-added"), 1).size(), 1);
    EXPECT_TRUE(capturedJobs(server->captureDir(), QStringLiteral("deleted")).isEmpty());
}

TEST_F(PrintServerRequestsTest, ARawJobGoesToTheConfiguredServer)
{
    // The printer's URI names "localhost" without a port, which is another scheduler (or none).
    QByteArray bytes;
    // The bytes follow i % 251 and are compared byte for byte with the capture.
    for (int i = 0; i < 70000; ++i)
        bytes.append(static_cast<char>(i % 251));
    PrivateScheduler::runWithServer(server->socket(), [&] {
        // No refreshPrinters happens first; the job must still reach the server named by
        // CUPS_SERVER.
        Printing printing(PrivateScheduler::queue(1));
        EXPECT_TRUE(printing.print(QStringLiteral("configured"), bytes)) << printing.kernel.kernelMessage.toStdString();
    });
    const QList<CapturedJob> jobs = waitForJobs(server->captureDir(), QStringLiteral("configured"), 1);
    ASSERT_EQ(jobs.size(), 1);
    EXPECT_EQ(capturedBytes(jobs[0]), bytes);
    // A Send-Document in this scheduler's own log shows the job went to it and not to another
    // server.
    EXPECT_TRUE(server->operations().contains(QStringLiteral("Send-Document")));
}

} // namespace
