/*
 * Runs PrintJob::PrintFile on a raw file held in FakeFileSystem, with a CopiesDialog in front of
 * it, all in FakeClock virtual time. It checks how the countdown, a stop request and the abort
 * button decide what reaches FakeSpooler and whether the file is deleted. SetUp lists one printer,
 * Laser, with both the spooler and the graphic printer, and gives the record 2 copies with
 * askForCopies set.
 */
#include "config/CopiesDialog.h"
#include "core/Kernel.h"
#include "engine/PrintJob.h"
#include "core/MessagePump.h"
#include "tests/fakes/ExactlyOnceFakes.h"
#include "tests/fakes/FakeClock.h"
#include "tests/fakes/FakeCopiesDialogView.h"
#include "tests/fakes/FakeEventPump.h"
#include "tests/fakes/FakeFileSystem.h"
#include "tests/fakes/FakeGraphicPrinter.h"
#include "tests/fakes/FakeMainView.h"
#include "tests/fakes/FakeSpooler.h"

#include <gtest/gtest.h>

namespace {

const QString folder = QStringLiteral("/base/LASER/");

/// The copies dialog in front of the real print job, printing a raw file in virtual time.
class CopiesDialogPrintJobTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Clicks and edits on the view reach the dialog only through this link.
        m_view.setEvents(&m_dialog);
        m_spooler.addPrinter(QStringLiteral("Laser"));
        m_printer.setPrinters({QStringLiteral("Laser")});
        m_record.printerName = QStringLiteral("Laser");
        m_record.copies = 2;
        m_record.askForCopies = 1;
        // The file is added once in SetUp. Tests that print more than once add it again, because a
        // finished print removes it.
        m_files.addFile(folder + QStringLiteral("label.prn"), "RAW");
    }

    /// Prints the file; returns the virtual milliseconds it took.
    qint64 printFile()
    {
        const qint64 start = m_clock.monotonicMs();
        // A new PrintJob is built for each call, so no state carries over between prints of the
        // same test.
        PrintJob job(m_files, m_spooler, m_printer, m_mainView, m_pump, m_clock, m_dialog, PrintWays{}, m_exactlyOnce.display,
                     m_exactlyOnce.ledger, m_exactlyOnce.board);
        m_printed = job.PrintFile(m_kernel, folder + QStringLiteral("label.prn"), m_record, QStringLiteral("label.prn"));
        return m_clock.monotonicMs() - start;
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
    FakeMainView m_mainView;
    FakeCopiesDialogView m_view{m_clock};
    CopiesDialog m_dialog{m_view, m_mainView, [] {}};
    bool m_printed = false;
};

TEST_F(CopiesDialogPrintJobTest, TheCountdownRunsOutAndTheShownCopiesArePrinted)
{
    m_record.countdownSeconds = 5;
    // At about 1 s, 4 seconds are left when copies change to 3. The count restarts at 5, which
    // gives the expected 6000 to 6300 ms, and three spooler jobs.
    m_clock.at(1050, [this] { m_view.setCopies(3); });
    const qint64 took = printFile();

    EXPECT_TRUE(m_printed);
    EXPECT_GE(took, 6000);
    EXPECT_LT(took, 6300);
    EXPECT_EQ(m_spooler.jobs().size(), 3U);
    EXPECT_EQ(m_mainView.text(Control::FileNameLabel), QStringLiteral("label.prn  3 copy/copies"));
    EXPECT_FALSE(m_files.contains(folder + QStringLiteral("label.prn")));
}

TEST_F(CopiesDialogPrintJobTest, AStopWhileTheDialogWaitsPrintsNothingAndKeepsTheFile)
{
    m_record.countdownSeconds = 99;
    // With a 99-second countdown, the stop at 2 s must end the wait long before the count could.
    // The job reports failure, keeps the file and does not set abort.
    m_clock.at(2000, [this] { m_events.requestStop(); });
    const qint64 took = printFile();

    EXPECT_FALSE(m_printed);
    EXPECT_LT(took, 2000 + 5000);
    EXPECT_TRUE(m_spooler.jobs().empty());
    EXPECT_TRUE(m_files.contains(folder + QStringLiteral("label.prn")));
    EXPECT_FALSE(m_dialog.abortJob());
}

TEST_F(CopiesDialogPrintJobTest, AbortPrintsNothingButTheFileIsStillDeleted)
{
    m_record.countdownSeconds = 30;
    // Abort counts as a finished job: PrintFile returns true and the file is deleted, but nothing
    // is spooled.
    m_clock.at(1500, [this] { m_view.clickAbort(); });
    printFile();

    EXPECT_TRUE(m_printed);
    EXPECT_TRUE(m_dialog.abortJob());
    EXPECT_TRUE(m_spooler.jobs().empty());
    EXPECT_FALSE(m_files.contains(folder + QStringLiteral("label.prn")));
}

TEST_F(CopiesDialogPrintJobTest, AWaitTimeOutsideOneToNinetyNineCountsTenSeconds)
{
    struct Case {
        qint32 recordSeconds;
        int countdown;
    };
    // 0, 150 and -1 fall back to 10 seconds, and both ends 1 and 99 are kept as given. Each bound
    // allows 300 ms for the job's own pauses.
    for (const Case& c : {Case{0, 10}, Case{150, 10}, Case{-1, 10}, Case{1, 1}, Case{99, 99}}) {
        SCOPED_TRACE(c.recordSeconds);
        m_files.addFile(folder + QStringLiteral("label.prn"), "RAW");
        m_record.countdownSeconds = c.recordSeconds;
        const qint64 took = printFile();
        EXPECT_TRUE(m_printed);
        EXPECT_GE(took, c.countdown * 1000);
        EXPECT_LT(took, c.countdown * 1000 + 300);
    }
}

} // namespace
