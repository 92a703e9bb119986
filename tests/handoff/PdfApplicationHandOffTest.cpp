/*
 * Drives PdfApplicationHandOff against fakes for the shell, process table, spooler, window system
 * and DDE client, all timed by one fake clock through a MessagePump, so waits and retries show up
 * as exact clock readings. The fixture makes a started application register its process and show
 * its window 300 ms later, and makes that window vanish on an exit command. Tests check which
 * commands go out and in what order, how copies, timeouts and retries are counted, and when the
 * application is started, minimised, closed or terminated. They also check which message each
 * early failure leaves.
 */
#include "handoff/PdfApplicationHandOff.h"

#include "core/MessagePump.h"
#include "tests/fakes/FakeClock.h"
#include "tests/fakes/FakeDdeClient.h"
#include "tests/fakes/FakeEventPump.h"
#include "tests/fakes/FakeProcessTable.h"
#include "tests/fakes/FakeShell.h"
#include "tests/fakes/FakeSpooler.h"
#include "tests/fakes/FakeWindowSystem.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

const QString acrobat = QStringLiteral("/opt/pdfapp/bin/acroread");
// Delay between the start and the window appearing; with looks every 100 ms the window is first
// found at appFoundMs.
constexpr int appStartMs = 300;
constexpr quint32 appPid = 77;
constexpr int appFoundMs = 400; // the first look after the window appeared

class PdfApplicationHandOffTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        pdf = makeFile(QStringLiteral("report.pdf"), 1234);
        shell.registerApplication(acrobat);
        spooler.addPrinter(
            QStringLiteral("Laser"),
            PrinterDriverAndPort{QStringLiteral("Generic PostScript"), QStringLiteral("socket://10.0.0.9")});
        // The application shows its main window a little after it is started.
        shell.onExecute = [this](const FakeShell::Execution&) {
            processes.add(appPid, {QFileInfo(acrobat).fileName()});
            // Scheduled on the fake clock, the window only appears while the hand-off pumps and
            // sleeps, never at once.
            clock.at(clock.monotonicMs() + appStartMs, [this] { startWindow(); });
        };
        // It accepts every command and goes away on AppExit.
        dde.respond = [this](const QByteArray& command) {
            // Removing the window is how the hand-off sees the application close; a replaced
            // respond leaves the window in place.
            if (command == "[AppExit()]")
                windows.remove(window);
            return DdeClient::Result::Accepted;
        };
    }

    // resize gives the file the requested size with meaningless content, which is all the timeout
    // tests need; returns the full path.
    QString makeFile(const QString& name, qint64 size)
    {
        QFile file(dir.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly) && file.resize(size));
        return file.fileName();
    }
    void startWindow(const QString& windowClass = QStringLiteral("AcrobatSDIWindow"))
    {
        window = windows.add(windowClass, QStringLiteral("Adobe Reader"), 77);
    }
    QList<QByteArray> commands() const
    {
        QList<QByteArray> sent;
        for (const FakeDdeClient::Call& call : dde.calls())
            sent.append(call.command);
        return sent;
    }
    // Expected print command: the file, then the printer name, driver and port the fake spooler
    // holds for Laser, each quoted.
    QByteArray printTo(const QString& file) const
    {
        return "[FilePrintTo(\"" + file.toUtf8() +
               "\",\"Laser\",\"Generic PostScript\",\"socket://10.0.0.9\")]";
    }

    QTemporaryDir dir;
    QString pdf;
    FakeClock clock;
    FakeEventPump events{clock};
    MessagePump pump{events, clock};
    FakeShell shell;
    FakeProcessTable processes;
    FakeSpooler spooler;
    FakeWindowSystem windows;
    FakeDdeClient dde;
    // Declared after every fake it references, so they are constructed before it and destroyed
    // after it.
    PdfApplicationHandOff acro{shell, processes, spooler, windows, dde, pump};
    // 0 means no window; findByClass also answers 0 when nothing matches.
    WindowId window = 0;
};

TEST_F(PdfApplicationHandOffTest, StartsTheApplicationHiddenPrintsAndClosesIt)
{
    ASSERT_TRUE(acro.PrintPdf(pdf, QStringLiteral("Laser"), 1, false));

    ASSERT_EQ(shell.executions().size(), 1u);
    EXPECT_EQ(shell.executions()[0].verb, QStringLiteral("open"));
    EXPECT_EQ(shell.executions()[0].file, acrobat);
    EXPECT_EQ(shell.executions()[0].show, Shell::Show::Hidden);
    EXPECT_EQ(commands(), (QList<QByteArray>{printTo(pdf), "[AppExit()]"}));
    for (const FakeDdeClient::Call& call : dde.calls()) {
        EXPECT_EQ(call.service, QStringLiteral("acroview"));
        EXPECT_EQ(call.topic, QStringLiteral("control"));
    }
    // The window of an application the job started is minimised once, and after the exit command
    // it is gone.
    EXPECT_EQ(windows.minimized().size(), 1u);
    EXPECT_EQ(windows.findByClass(QStringLiteral("AcrobatSDIWindow")), 0u);
}

TEST_F(PdfApplicationHandOffTest, TimeoutGrowsByAMinutePerMillionBytes)
{
    struct Case {
        qint64 bytes;
        int timeoutMs;
    };
    // Timeout is one minute plus one per whole million bytes: 999999 gives 60000, 2500000 gives 1
    // + 2 = 3 minutes = 180000, and an empty file still gets one minute.
    for (const Case c : {Case{999999, 60000}, Case{1000000, 120000}, Case{2500000, 180000}, Case{0, 60000}}) {
        const QString file = makeFile(QStringLiteral("size%1.pdf").arg(c.bytes), c.bytes);
        dde.respond = [&](const QByteArray&) { return DdeClient::Result::Accepted; };
        // With the window open beforehand the application counts as running, so no exit is sent
        // and the last call is the print command.
        startWindow();
        ASSERT_TRUE(acro.PrintPdf(file, QString(), 1, false)) << c.bytes;
        EXPECT_EQ(dde.calls().back().timeoutMs, c.timeoutMs) << c.bytes;
    }
}

TEST_F(PdfApplicationHandOffTest, SendsOneCommandPerCopyAndAtLeastOne)
{
    struct Case {
        int copies;
        int sent;
    };
    // Zero or negative copies still send one command; each case uses a fresh client so its call
    // list starts empty.
    for (const Case c : {Case{0, 1}, Case{-3, 1}, Case{1, 1}, Case{3, 3}}) {
        FakeDdeClient fresh;
        fresh.respond = [](const QByteArray&) { return DdeClient::Result::Accepted; };
        PdfApplicationHandOff job{shell, processes, spooler, windows, fresh, pump};
        startWindow();
        ASSERT_TRUE(job.PrintPdf(pdf, QStringLiteral("Laser"), c.copies, false));
        EXPECT_EQ(fresh.calls().size(), static_cast<std::size_t>(c.sent)) << c.copies;
        // So each following case begins with only the window it opens itself.
        windows.remove(window);
    }
}

TEST_F(PdfApplicationHandOffTest, CopyThatFailsThreeTimesEndsTheJobAndTheApplicationItStarted)
{
    int prints = 0;
    dde.respond = [&](const QByteArray& command) {
        if (command.startsWith("[FilePrintTo"))
            ++prints;
        // Only the first print is accepted: copy one goes out, copy two is refused on all three
        // tries, and copy three is never sent.
        return prints == 1 ? DdeClient::Result::Accepted : DdeClient::Result::Refused;
    };
    EXPECT_FALSE(acro.PrintPdf(pdf, QStringLiteral("Laser"), 3, false));
    EXPECT_EQ(acro.lastMessage(), QStringLiteral("Job couldn't be passed to Adobe"));
    EXPECT_EQ(commands(), QList<QByteArray>(4, printTo(pdf))); // one copy out, then three attempts
    // Three attempts cost 2000 ms each after the window was found: 400 + 6000 = 6400.
    EXPECT_EQ(clock.monotonicMs(), appFoundMs + 3 * 2000);
    // The job ends by terminating the process it started rather than sending an exit command,
    // which is absent from the commands.
    EXPECT_EQ(processes.terminated(), QList<quint32>{appPid});
}

TEST_F(PdfApplicationHandOffTest, ApplicationRunningBeforeTheJobIsNeverClosed)
{
    // Both window classes count as the application already running, so there is no start, two
    // print commands per job, nothing minimised and no exit.
    for (const QString& windowClass : {QStringLiteral("AcrobatSDIWindow"), QStringLiteral("AdobeAcrobat")}) {
        startWindow(windowClass);
        ASSERT_TRUE(acro.PrintPdf(pdf, QStringLiteral("Laser"), 2, false)) << windowClass.toStdString();
        windows.remove(window);
    }
    EXPECT_TRUE(shell.executions().empty());
    EXPECT_EQ(commands(), QList<QByteArray>(4, printTo(pdf)));
    EXPECT_TRUE(windows.minimized().empty());
}

TEST_F(PdfApplicationHandOffTest, LeaveOpenMinimisesAtTheEndAndKeepsItRunning)
{
    struct Case {
        bool runningBefore;
        std::size_t starts;
        std::vector<bool> minimizedWhilePrinting;
    };
    // Running before, the window is not minimised while printing; started by the job, it is
    // minimised already while printing. Either way it is minimised at the end and left running.
    for (const Case& c : {Case{true, 0, {false}}, Case{false, 1, {true}}}) {
        FakeShell localShell;
        localShell.registerApplication(acrobat);
        // Reuses the fixture's start behaviour, so a start still registers the process and opens
        // the window later.
        localShell.onExecute = shell.onExecute;
        FakeWindowSystem::FakeWindow* seen = nullptr;
        std::vector<bool> minimizedWhilePrinting;
        // Records at every command whether the window exists and is minimised at that moment.
        dde.respond = [&](const QByteArray&) {
            seen = windows.find(window);
            minimizedWhilePrinting.push_back(seen && seen->minimized);
            return DdeClient::Result::Accepted;
        };
        if (c.runningBefore)
            startWindow();
        PdfApplicationHandOff job{localShell, processes, spooler, windows, dde, pump};
        ASSERT_TRUE(job.PrintPdf(pdf, QStringLiteral("Laser"), 1, true));
        EXPECT_EQ(localShell.executions().size(), c.starts);
        EXPECT_EQ(minimizedWhilePrinting, c.minimizedWhilePrinting);
        ASSERT_NE(windows.find(window), nullptr);
        EXPECT_TRUE(windows.find(window)->minimized);
        windows.remove(window);
    }
    for (const FakeDdeClient::Call& call : dde.calls())
        EXPECT_NE(call.command, "[AppExit()]");
}

TEST_F(PdfApplicationHandOffTest, EmptyPrinterNamePrintsSilentlyWithoutAskingTheSpooler)
{
    ASSERT_TRUE(acro.PrintPdf(pdf, QString(), 1, false));
    // Without a printer the silent command carries only the file name, and no driver or port is
    // looked up.
    EXPECT_EQ(commands(), (QList<QByteArray>{"[FilePrintSilent(\"" + pdf.toUtf8() + "\")]", "[AppExit()]"}));
}

TEST_F(PdfApplicationHandOffTest, FailuresBeforeStartingAnythingHaveTheirMessages)
{
    spooler.addPrinter(QStringLiteral("Odd"),
                       PrinterDriverAndPort{QStringLiteral("Make \"X\""), QStringLiteral("usb://x")});
    const QString quotedFile = makeFile(QStringLiteral("a\"b.pdf"), 10);
    struct Case {
        QString file;
        QString printer;
        QString executable;
        QString message;
    };
    // Each case fails before anything starts: a missing file, no registered executable, a printer
    // name one letter short of Laser, and a double quote in the file name or in the spooler's
    // driver.
    const Case cases[] = {
        {dir.filePath(QStringLiteral("missing.pdf")), QStringLiteral("Laser"), acrobat,
         QStringLiteral("PDF-file not found")},
        {pdf, QStringLiteral("Laser"), QString(), QStringLiteral("Adobe Acrobat/Reader not installed.")},
        {pdf, QStringLiteral("Lase"), acrobat, QStringLiteral("PDF-Printer not found: Lase")},
        // A double quote would end the command's quoted argument: never passed on.
        {quotedFile, QStringLiteral("Laser"), acrobat,
         QStringLiteral("PDF-Print error: double quote in \"%1\" can't be passed to Adobe").arg(quotedFile)},
        {pdf, QStringLiteral("Odd"), acrobat,
         QStringLiteral("PDF-Print error: double quote in \"Make \"X\"\" can't be passed to Adobe")},
    };
    for (const Case& c : cases) {
        // Registering an empty executable makes the application count as not installed for that
        // case; the other cases register the real path again.
        shell.registerApplication(c.executable);
        EXPECT_FALSE(acro.PrintPdf(c.file, c.printer, 1, false)) << c.message.toStdString();
        EXPECT_EQ(acro.lastMessage(), c.message);
    }
    // A failing driver-and-port lookup has its own message; after all cases nothing was started
    // and no command was sent.
    spooler.failDriverAndPort = true;
    EXPECT_FALSE(acro.PrintPdf(pdf, QStringLiteral("Laser"), 1, false));
    EXPECT_EQ(acro.lastMessage(), QStringLiteral("PDF-Print error 23"));
    EXPECT_TRUE(shell.executions().empty());
    EXPECT_TRUE(dde.calls().empty());
}

TEST_F(PdfApplicationHandOffTest, ApplicationWhoseWindowNeverShowsFailsAfterAHundredLooks)
{
    // A viewer that never shows the expected window: each failing job would leave one more running.
    constexpr quint32 usersOwn = 12;
    // Process 12 runs before the job with the same file name and must survive the failure.
    processes.add(usersOwn, {QFileInfo(acrobat).fileName()});
    // A start registers the process but never opens a window.
    shell.onExecute = [this](const FakeShell::Execution&) { processes.add(appPid, {QFileInfo(acrobat).fileName()}); };
    EXPECT_FALSE(acro.PrintPdf(pdf, QStringLiteral("Laser"), 1, false));
    EXPECT_EQ(acro.lastMessage(), QStringLiteral("Adobe Acrobat/Reader couldn't be started"));
    // 100 looks, 100 ms apart, counted from the start at 0 ms.
    EXPECT_EQ(clock.monotonicMs(), 100 * 100);
    EXPECT_TRUE(dde.calls().empty());
    EXPECT_EQ(processes.terminated(), QList<quint32>{appPid}) << "the one running before the job stays";
}

TEST_F(PdfApplicationHandOffTest, ClosingGivesUpAfterSixtyRefusedExitsAndStillSucceeds)
{
    dde.respond = [](const QByteArray& command) {
        return command == "[AppExit()]" ? DdeClient::Result::Refused : DdeClient::Result::Accepted;
    };
    ASSERT_TRUE(acro.PrintPdf(pdf, QStringLiteral("Laser"), 1, false));
    // Refused exits are retried until 60 were sent, and the job still counts as printed.
    EXPECT_EQ(commands().count("[AppExit()]"), 60);
    // start, 200 ms pause, 60 × 500 ms between exits, 100 × 100 ms waiting for the window to go
    EXPECT_EQ(clock.monotonicMs(), appFoundMs + 200 + 60 * 500 + 100 * 100);
}

} // namespace
