// Without a window: "ask for copies" prints the record's copies at once, and files that need a
// desktop application fail with that reason, given once per file, and stay in their folder.
#include "config/UnattendedCopies.h"
#include "engine/DesktopOnlyPrintWay.h"
#include "core/Kernel.h"
#include "engine/PrintJob.h"
#include "core/MessagePump.h"
#include "core/PrintWays.h"
#include "tests/fakes/ExactlyOnceFakes.h"
#include "tests/fakes/FakeClock.h"
#include "tests/fakes/FakeEventPump.h"
#include "tests/fakes/FakeFileSystem.h"
#include "tests/fakes/FakeGraphicPrinter.h"
#include "tests/fakes/FakeMainView.h"
#include "tests/fakes/FakeSpooler.h"

#include <gtest/gtest.h>

namespace {

// The folder ends with its separator, because `print` builds each path by appending the file name
// directly.
const QString folder = QStringLiteral("/base/LASER/");

// Each `print` call runs a real PrintJob over fakes. UnattendedCopies supplies the copy count
// without a dialog, and both desktop routes are DesktopOnlyPrintWay objects named by their
// application.
class UnattendedPrintingTest : public ::testing::Test {
protected:
    // A single printer, "Laser", is known to both the spooler and the graphic printer, and the
    // record names it. Reports are captured as text.
    void SetUp() override
    {
        m_spooler.addPrinter(QStringLiteral("Laser"));
        m_printer.setPrinters({QStringLiteral("Laser")});
        m_record.printerName = QStringLiteral("Laser");
        m_kernel.reportCallback = [this](const QString& text, int) { m_reports << text; };
        // Setting these two route pointers is what sends document files and, with direct PDF
        // printing off, PDF files to the desktop-only ways.
        m_ways.document = &m_document;
        m_ways.pdfApplication = &m_pdfApplication;
        // The application route for PDF files, as "use the PDF application" chooses.
        m_kernel.directPdfPrinting = false;
    }

    // A new PrintJob is built for each call, but the fakes, reports and print ways persist between
    // calls within one test.
    bool print(const QString& name)
    {
        PrintJob job(m_files, m_spooler, m_printer, m_view, m_pump, m_clock, m_copies, m_ways, m_exactlyOnce.display,
                     m_exactlyOnce.ledger, m_exactlyOnce.board);
        return job.PrintFile(m_kernel, folder + name, m_record, name);
    }

    Kernel m_kernel;
    PrinterConfig m_record;
    FakeClock m_clock;
    FakeEventPump m_events{m_clock};
    MessagePump m_pump{m_events, m_clock};
    FakeFileSystem m_files;
    FakeSpooler m_spooler;
    ExactlyOnceFakes m_exactlyOnce{m_spooler, m_clock};
    FakeGraphicPrinter m_printer;
    FakeMainView m_view;
    UnattendedCopies m_copies;
    DesktopOnlyPrintWay m_document{QStringLiteral("the word processor")};
    DesktopOnlyPrintWay m_pdfApplication{QStringLiteral("the PDF application")};
    PrintWays m_ways;
    QStringList m_reports;
};

// Even with askForCopies set and a 30-second countdown, printing does not wait. The record's 3
// copies become 3 spooler jobs, and the fake clock stays at 0.
TEST_F(UnattendedPrintingTest, AskForCopiesPrintsTheRecordsCopiesWithoutWaiting)
{
    m_record.askForCopies = 1;
    m_record.countdownSeconds = 30;
    m_record.copies = 3;
    m_files.addFile(folder + QStringLiteral("label.prn"), "RAW");

    EXPECT_TRUE(print(QStringLiteral("label.prn")));
    EXPECT_EQ(m_spooler.jobs().size(), 3U);
    EXPECT_EQ(m_clock.monotonicMs(), 0) << "nothing waits for an answer";
    // The file is removed only after it has printed successfully.
    EXPECT_FALSE(m_files.contains(folder + QStringLiteral("label.prn")));
}

// For each application route, the file must fail, stay in its folder, and produce exactly one
// report that starts with the "needs a desktop session" error and names the application.
TEST_F(UnattendedPrintingTest, DesktopHandOffsFailWithTheReasonAndKeepTheFile)
{
    struct Case {
        QString file;
        QString application;
    };
    for (const Case& c : {Case{QStringLiteral("letter.doc"), QStringLiteral("the word processor")},
                          Case{QStringLiteral("invoice.pdf"), QStringLiteral("the PDF application")}}) {
        m_reports.clear();
        m_files.addFile(folder + c.file, "DATA");
        EXPECT_FALSE(print(c.file)) << c.file.toStdString();
        EXPECT_TRUE(m_files.contains(folder + c.file)) << c.file.toStdString();
        ASSERT_EQ(m_reports.size(), 1) << m_reports.join(u'|').toStdString();
        EXPECT_TRUE(m_reports.first().startsWith(QStringLiteral("ERROR ") + c.file + QStringLiteral(" needs a desktop session")))
            << m_reports.first().toStdString();
        EXPECT_TRUE(m_reports.first().contains(c.application)) << m_reports.first().toStdString();
    }
    // No case gets as far as the spooler.
    EXPECT_TRUE(m_spooler.jobs().empty());
}

// The way keeps a record of every file it has reported, not just the last one. Letter reports,
// then stays silent on its repeat; memo reports its own reason; and letter is still silent after
// memo.
TEST(DesktopOnlyPrintWayTest, TheReasonIsGivenOncePerFileWhileItWaits)
{
    DesktopOnlyPrintWay way(QStringLiteral("the word processor"));
    PrintWayJob letter;
    letter.path = QStringLiteral("/base/A/letter.doc");
    letter.fileName = QStringLiteral("letter.doc");
    PrintWayJob memo;
    memo.path = QStringLiteral("/base/A/memo.doc");
    memo.fileName = QStringLiteral("memo.doc");
    QStringList messages;
    for (const PrintWayJob* job : {&letter, &letter, &memo, &letter}) {
        QString message;
        EXPECT_FALSE(way.print(*job, message));
        messages << message;
    }
    EXPECT_FALSE(messages.at(0).isEmpty());
    EXPECT_TRUE(messages.at(1).isEmpty());
    EXPECT_TRUE(messages.at(2).contains(QStringLiteral("memo.doc")));
    EXPECT_TRUE(messages.at(3).isEmpty());
}

} // namespace
