// Word documents dropped into a print folder, printed by LibreOffice on the folder's printer.
#include "handoff/DocumentPrintWay.h"
#include "core/Kernel.h"
#include "engine/PrintJob.h"
#include "handoff/ApplicationProcesses.h"
#include "handoff/DocumentHandOff.h"
#include "handoff/KeystrokeSender.h"
#include "core/MessagePump.h"
#include "platform/linux/CupsSpooler.h"
#include "platform/linux/LinuxFileSystem.h"
#include "platform/linux/ProcFsProcessTable.h"
#include "platform/linux/X11WindowSystem.h"
#include "platform/linux/XTestKeyboard.h"
#include "platform/linux/XdgShell.h"
#include "platform/qt/QtClock.h"
#include "platform/qt/QtEventPump.h"
#include "tests/fakes/ExactlyOnceFakes.h"
#include "tests/fakes/CaptureQueue.h"
#include "tests/fakes/FakeClock.h"
#include "tests/fakes/FakeCopiesQuery.h"
#include "tests/fakes/FakeGraphicPrinter.h"
#include "tests/fakes/FakeMainView.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <QUuid>

#include <gtest/gtest.h>

namespace {

// Wires a real PrintJob to CUPS, X11 and LibreOffice with only the document way, so a Word file
// can be printed only by handing it to the office application.
class WordDocumentOfficeTest : public ::testing::Test {
protected:
    // Only the document member is set; documents is declared before job, so it exists when job's
    // initializer calls this.
    PrintWays documentWayOnly()
    {
        PrintWays ways;
        ways.document = &documents;
        return ways;
    }

    void SetUp() override
    {
        // Needs the capture queues from the environment and an X display; without them the tests
        // skip.
        queues = CaptureQueues::fromEnvironment();
        if (!queues.complete() || qEnvironmentVariableIsEmpty("DISPLAY"))
            GTEST_SKIP() << "no CUPS capture queues or display: run through scripts/test.sh";
        // A missing LibreOffice fails rather than skips, since the environment was otherwise set
        // up for this test.
        ASSERT_FALSE(QStandardPaths::findExecutable(QStringLiteral("soffice")).isEmpty())
            << "LibreOffice is not installed (apt-get install libreoffice-writer)";
        ASSERT_TRUE(home.isValid() && folder.isValid());
        // A profile of its own, so that no running office instance of the user takes the job over.
        savedHome = qgetenv("HOME");
        // HOME is restored in TearDown from savedHome.
        qputenv("HOME", home.path().toUtf8());
        // The fake graphic printer is told the real CUPS printer names.
        printer.setPrinters(spooler.printerNames());
        // The folder's printer is the filtered queue while the system default is the raw queue, so
        // the captured output shows which queue printed and whether the default came back.
        record.printerName = queues.filtered;
        record.copies = 1;
        // Every kernel report is collected; both tests expect none.
        kernel.reportCallback = [this](const QString& message, int) { reports.append(message); };
        ASSERT_TRUE(spooler.setDefaultPrinter(queues.raw));
    }
    void TearDown() override
    {
        if (!savedHome.isNull())
            qputenv("HOME", savedHome);
    }

    /// Copies the fixture into the print folder under a name no earlier run used.
    QString drop(const QString& fixture)
    {
        // The suffix is taken from the last dot, ".docx" or ".doc", and the name becomes "letter-"
        // plus the first 10 hex digits of a fresh UUID plus that suffix, so captured jobs are
        // found by a name no earlier run left behind.
        const QString suffix = fixture.mid(fixture.lastIndexOf(u'.'));
        fileName = QStringLiteral("letter-") + QUuid::createUuid().toString(QUuid::Id128).left(10) + suffix;
        // EXPECT rather than ASSERT because gtest's ASSERT macros can only be used in functions
        // returning void.
        EXPECT_TRUE(QFile::copy(QStringLiteral(TRELVO_SOURCE_DIR "/tests/office/") + fixture, folder.filePath(fileName)));
        return folder.filePath(fileName);
    }

    // Members are built in declaration order and later ones hold references to earlier ones: pump
    // to events and clock, keys to windows and keyboard, docprint to keys, job to most of them.
    CaptureQueues queues;
    QTemporaryDir home;
    QTemporaryDir folder;
    QByteArray savedHome;
    QString fileName;
    QtClock clock;
    QtEventPump events;
    MessagePump pump{events, clock};
    // The copies query runs on its own fake clock, apart from the real clock the job uses.
    FakeClock dialogClock;
    LinuxFileSystem files{clock};
    CupsSpooler spooler;
    FakeGraphicPrinter printer;
    FakeMainView view;
    FakeCopiesQuery copiesQuery{dialogClock};
    XdgShell shell;
    ProcFsProcessTable processes;
    X11WindowSystem windows;
    XTestKeyboard keyboard;
    KeystrokeSender keys{windows, keyboard, pump};
    DocumentHandOff docprint{shell, processes, windows, keys, pump};
    DocumentPrintWay documents{docprint};
    // Supplies the display, ledger and board that job takes as its last three arguments.
    ExactlyOnceFakes exactlyOnce{spooler, clock};
    PrintJob job{files, spooler, printer, view, pump, clock, copiesQuery, documentWayOnly(), exactlyOnce.display,
                 exactlyOnce.ledger, exactlyOnce.board};
    Kernel kernel;
    PrinterConfig record;
    QStringList reports;
};

TEST_F(WordDocumentOfficeTest, DocumentsArePrintedOnTheFoldersPrinterAndTheDefaultIsRestored)
{
    for (const QString& fixture : {QStringLiteral("letter.docx"), QStringLiteral("letter.doc")}) {
        const QString path = drop(fixture);
        ASSERT_TRUE(job.PrintFile(kernel, path, record, fileName))
            << fixture.toStdString() << ": " << kernel.kernelMessage.toStdString();

        // After each document the dropped file is gone, the raw queue is the default again, and
        // one job with the file's name was captured.
        EXPECT_FALSE(QFile::exists(path)) << fixture.toStdString();
        EXPECT_EQ(spooler.defaultPrinterName(), queues.raw) << fixture.toStdString();
        const QList<CapturedJob> captured = waitForJobs(queues.captureDir, fileName, 1);
        ASSERT_EQ(captured.size(), 1) << fixture.toStdString();
        // Through the folder's filtered queue it arrives as PostScript; the raw default would keep the PDF.
        EXPECT_TRUE(capturedBytes(captured[0]).startsWith("%!")) << fixture.toStdString();
    }
    EXPECT_TRUE(reports.isEmpty()) << reports.join(u'\n').toStdString();
}

TEST_F(WordDocumentOfficeTest, WriterOpenedByTheUserTakesTheJobAndIsNeitherWaitedForNorEnded)
{
    // The operator has Writer open in the profile the job's request goes to.
    const QString office = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    // Office processes running before the launch are noted, so the ones this launch starts can be
    // told apart afterwards.
    const QList<quint32> before = applicationProcesses(processes, office);
    qint64 launcher = 0;
    // The detached launcher's process id is kept so it can be ended too, beside the office
    // processes started since.
    ASSERT_TRUE(QProcess::startDetached(office, {QStringLiteral("--writer"), QStringLiteral("--norestore")},
                                        QString(), &launcher));
    QElapsedTimer started;
    started.start();
    // Waits up to 90 seconds for a Writer window to appear.
    while (windows.findByClass(QStringLiteral("libreoffice-writer")) == 0 && started.elapsed() < 90000)
        QThread::msleep(200);
    const QList<quint32> writer = processesStartedSince(before, applicationProcesses(processes, office));
    ASSERT_FALSE(writer.isEmpty()) << "Writer did not come up";
    ASSERT_NE(windows.findByClass(QStringLiteral("libreoffice-writer")), 0U) << "Writer shows no window";

    const QString path = drop(QStringLiteral("letter.docx"));
    QElapsedTimer printing;
    printing.start();
    // Print time is measured to show the job waits only for the hand-over, not for Writer to end.
    const bool printed = job.PrintFile(kernel, path, record, fileName);
    const qint64 printingMs = printing.elapsed();
    const QList<CapturedJob> captured = waitForJobs(queues.captureDir, fileName, 1);
    // The processes are read and ended before any ASSERT below, so a failing assertion cannot
    // return early and leave Writer running.
    const QList<quint32> stillRunning = applicationProcesses(processes, office);
    for (const quint32 id : processesStartedSince(before, stillRunning))
        processes.terminate(id);
    processes.terminate(static_cast<quint32>(launcher));

    ASSERT_TRUE(printed) << kernel.kernelMessage.toStdString();
    // The wait is for the hand-over to the running instance, not for the instance to end (a minute).
    EXPECT_LT(printingMs, 30000);
    EXPECT_FALSE(QFile::exists(path));
    // Each Writer process found before printing must still be running after it.
    for (const quint32 id : writer)
        EXPECT_TRUE(stillRunning.contains(id)) << "the user's Writer was ended";
    EXPECT_EQ(spooler.defaultPrinterName(), queues.raw);
    ASSERT_EQ(captured.size(), 1);
    EXPECT_TRUE(capturedBytes(captured[0]).startsWith("%!"));
    EXPECT_TRUE(reports.isEmpty()) << reports.join(u'\n').toStdString();
}

} // namespace
