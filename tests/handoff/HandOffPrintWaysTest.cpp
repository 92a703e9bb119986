/*
 * Checks that DocumentPrintWay and PdfApplicationPrintWay pass a PrintWayJob to the matching
 * hand-off and return its message. The fixture writes both input files and sets up a job for
 * printer Laser with 2 copies and leaveOpen. The fake DDE client accepts every command, and a
 * window of process 9 exists before any job runs. Each way is built around a hand-off that shares
 * the same fakes.
 */
#include "handoff/DocumentPrintWay.h"
#include "handoff/PdfApplicationPrintWay.h"

#include "handoff/DocumentHandOff.h"
#include "handoff/PdfApplicationHandOff.h"
#include "handoff/KeystrokeSender.h"
#include "core/MessagePump.h"
#include "tests/fakes/FakeClock.h"
#include "tests/fakes/FakeDdeClient.h"
#include "tests/fakes/FakeEventPump.h"
#include "tests/fakes/FakeKeyboard.h"
#include "tests/fakes/FakeProcessTable.h"
#include "tests/fakes/FakeShell.h"
#include "tests/fakes/FakeSpooler.h"
#include "tests/fakes/FakeWindowSystem.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The job's path, printer, copies and leave-open choice reach the hand-offs; their messages come back.
class HandOffPrintWaysTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        for (const char* name : {"letter.doc", "report.pdf"}) {
            QFile file(dir.filePath(QLatin1StringView(name)));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write("x") == 1);
        }
        job.printerName = QStringLiteral("Laser");
        job.copies = 2;
        job.leaveOpen = true;
        // Every DDE command is accepted, so only the printer lookup can fail.
        dde.respond = [](const QByteArray&) { return DdeClient::Result::Accepted; };
        windows.add(QStringLiteral("AcrobatSDIWindow"), QStringLiteral("Reader"), 9);
    }

    QTemporaryDir dir;
    PrintWayJob job;
    FakeClock clock;
    FakeEventPump events{clock};
    MessagePump pump{events, clock};
    FakeShell shell;
    FakeSpooler spooler;
    FakeProcessTable processes;
    FakeWindowSystem windows;
    FakeKeyboard keyboard;
    FakeDdeClient dde;
    KeystrokeSender keys{windows, keyboard, pump};
    DocumentHandOff docprint{shell, processes, windows, keys, pump};
    PdfApplicationHandOff pdfprint{shell, processes, spooler, windows, dde, pump};
};

TEST_F(HandOffPrintWaysTest, DocumentWayPrintsEachCopyAndReportsTheHandOffsMessage)
{
    DocumentPrintWay way(docprint);
    job.path = dir.filePath(QStringLiteral("letter.doc"));
    QString message;

    // No application is registered yet, so the hand-off's "not found" message comes back through
    // the way.
    EXPECT_FALSE(way.print(job, message));
    EXPECT_EQ(message, QStringLiteral("Microsoft Word or alternative application not found"));

    shell.registerApplication(QStringLiteral("/usr/bin/writer"));
    message.clear();
    ASSERT_TRUE(way.print(job, message));
    EXPECT_TRUE(message.isEmpty());
    QStringList verbs;
    for (const FakeShell::Execution& execution : shell.executions()) {
        verbs.append(execution.verb);
        EXPECT_EQ(execution.file, job.path);
    }
    // Two copies with leaveOpen give one open, then one print per copy, all for the job's path.
    EXPECT_EQ(verbs, (QStringList{QStringLiteral("open"), QStringLiteral("print"), QStringLiteral("print")}));
}

TEST_F(HandOffPrintWaysTest, PdfApplicationWayPrintsOnTheJobsPrinterAndReportsTheHandOffsMessage)
{
    PdfApplicationPrintWay way(pdfprint);
    job.path = dir.filePath(QStringLiteral("report.pdf"));
    shell.registerApplication(QStringLiteral("/opt/reader"));
    QString message;

    // Laser is not yet known to the spooler, so the message names the missing printer.
    EXPECT_FALSE(way.print(job, message));
    EXPECT_EQ(message, QStringLiteral("PDF-Printer not found: Laser"));

    // The driver and port given here must show up in the command sent.
    spooler.addPrinter(QStringLiteral("Laser"), {QStringLiteral("Generic"), QStringLiteral("usb://x")});
    ASSERT_TRUE(way.print(job, message));
    // Two DDE calls are expected; the first carries the path, printer, driver and port, each in
    // quotes.
    ASSERT_EQ(dde.calls().size(), 2u);
    EXPECT_EQ(dde.calls()[0].command,
              "[FilePrintTo(\"" + job.path.toUtf8() + "\",\"Laser\",\"Generic\",\"usb://x\")]");
}

} // namespace
