/*
 * Tests DocumentHandOff against fakes. FakeClock gives simulated time: waits made through
 * MessagePump and FakeEventPump move it forward at once, and callbacks scheduled with clock.at
 * fire when it reaches their time. FakeShell's onExecute plays the application, adding or removing
 * processes and windows, so each test shapes how long it runs. The assertions check the shell
 * verbs issued, the messages, and the exact millisecond times reached.
 */
#include "handoff/DocumentHandOff.h"

#include "handoff/KeystrokeSender.h"
#include "core/MessagePump.h"
#include "tests/fakes/FakeClock.h"
#include "tests/fakes/FakeEventPump.h"
#include "tests/fakes/FakeKeyboard.h"
#include "tests/fakes/FakeProcessTable.h"
#include "tests/fakes/FakeShell.h"
#include "tests/fakes/FakeWindowSystem.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The expected process names in these tests follow the file name of this path, in any letter case.
const QString word = QStringLiteral("/opt/office/bin/WinWord");
const QString viewer = QStringLiteral("/opt/viewer/wordview.exe");
constexpr quint32 appPid = 4711;
// How long an application started by "print" keeps running before it exits.
constexpr int printRunsMs = 3000;

class DocumentHandOffTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        doc = dir.filePath(QStringLiteral("letter.docx"));
        QFile file(doc);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write("doc") == 3);
        shell.registerApplication(word);
        // "open" keeps the application running with its window; "print" runs it for a while, then it exits.
        shell.onExecute = [this](const FakeShell::Execution& execution) {
            // An application already running gets the request and no second process starts, as
            // with a single-instance program.
            if (running())
                return;
            processes.add(appPid, {QStringLiteral("winword")});
            if (execution.verb == QStringLiteral("open"))
                window = windows.add(QStringLiteral("OpusApp"), QStringLiteral("letter.docx - Word"), appPid);
            else
                clock.at(clock.monotonicMs() + printRunsMs, [this] { processes.remove(appPid); });
        };
    }

    bool running() const
    {
        const QList<RunningProcess> all = processes.snapshot();
        return std::any_of(all.begin(), all.end(), [](const RunningProcess& p) { return p.id == appPid; });
    }
    QStringList verbs() const
    {
        QStringList all;
        for (const FakeShell::Execution& execution : shell.executions())
            all.append(execution.verb);
        return all;
    }

    QTemporaryDir dir;
    QString doc;
    FakeClock clock;
    // Members are constructed in declaration order, and each of pump, keys and docprint holds
    // references to those above it, so this order must stay.
    FakeEventPump events{clock};
    MessagePump pump{events, clock};
    FakeShell shell;
    FakeProcessTable processes;
    FakeWindowSystem windows;
    FakeKeyboard keyboard;
    KeystrokeSender keys{windows, keyboard, pump};
    DocumentHandOff docprint{shell, processes, windows, keys, pump};
    // Set to the window the "open" request creates; 0 until then.
    WindowId window = 0;
};

TEST_F(DocumentHandOffTest, EachCopyIsPrintedAndWaitedForUntilTheApplicationExits)
{
    std::vector<qint64> printedAt;
    // The fixture's handler is copied first, because the new one calls it and must not call
    // itself.
    const auto start = shell.onExecute;
    shell.onExecute = [&](const FakeShell::Execution& execution) {
        printedAt.push_back(clock.monotonicMs());
        start(execution);
    };
    ASSERT_TRUE(docprint.PrintDoc(doc, 2, false));
    EXPECT_EQ(verbs(), (QStringList{QStringLiteral("print"), QStringLiteral("print")}));
    for (const FakeShell::Execution& execution : shell.executions()) {
        EXPECT_EQ(execution.file, doc);
        EXPECT_EQ(execution.show, Shell::Show::MinimizedNoActivate);
    }
    // 1 s pause, then a look and 100 ms per poll: the look at 3100 ms misses the process, its sleep ends the
    // wait.
    EXPECT_EQ(printedAt, (std::vector<qint64>{0, 3200}));
    // Without leaveOpen, no window is minimised.
    EXPECT_TRUE(windows.minimized().empty());
}

TEST_F(DocumentHandOffTest, LeaveOpenOpensOncePrintsPerCopyAndMinimisesAtTheEnd)
{
    ASSERT_TRUE(docprint.PrintDoc(doc, 3, true));
    EXPECT_EQ(verbs(), (QStringList{QStringLiteral("open"), QStringLiteral("print"), QStringLiteral("print"),
                                    QStringLiteral("print")}));
    // Open plus three prints take 3000 ms in total.
    EXPECT_EQ(clock.monotonicMs(), 3 * 1000); // no exit wait
    EXPECT_EQ(windows.minimized(), std::vector<WindowId>{window});
}

TEST_F(DocumentHandOffTest, AnApplicationRunningBeforeTheJobIsNotWaitedForOnlyWhatTheRequestStarted)
{
    // This process is already running when the job starts; its id is the one running() looks for.
    processes.add(appPid, {QStringLiteral("WINWORD")}); // opened by the user before the job
    // Each request starts a launcher that hands the document to the running instance, then ends.
    constexpr quint32 launcherPid = 900;
    constexpr int handOverMs = 2500;
    std::vector<qint64> requestedAt;
    shell.onExecute = [&](const FakeShell::Execution&) {
        requestedAt.push_back(clock.monotonicMs());
        processes.add(launcherPid, {QStringLiteral("WinWord")});
        // The launcher's pid is captured by value, because the callback runs after this handler
        // returns.
        clock.at(clock.monotonicMs() + handOverMs, [this, pid = launcherPid] { processes.remove(pid); });
    };
    ASSERT_TRUE(docprint.PrintDoc(doc, 2, false)) << docprint.lastMessage().toStdString();
    ASSERT_EQ(requestedAt.size(), 2U);
    // The next copy waits until the launcher has handed over; the user's application never ends.
    EXPECT_GE(requestedAt[1] - requestedAt[0], handOverMs);
    // Bound 2 × (2500 + 1000) = 7000 ms, far below the 61000 ms that waiting on the user's process
    // until the budget ran out would take.
    EXPECT_LT(clock.monotonicMs(), 2 * (handOverMs + 1000));
    EXPECT_TRUE(running()) << "the user's application is left as it was";
}

TEST_F(DocumentHandOffTest, AnApplicationThatIsToldThePrinterPrintsThereAndOtherwiseOnTheDefault)
{
    const QString queue = QStringLiteral("office-laser");
    // Before setCanPrintTo, the printer name is dropped and a plain "print" goes out.
    ASSERT_TRUE(docprint.PrintDoc(doc, 1, false, queue));
    shell.setCanPrintTo(true);
    EXPECT_TRUE(docprint.canPrintTo(doc));
    ASSERT_TRUE(docprint.PrintDoc(doc, 1, false, queue));
    ASSERT_EQ(shell.executions().size(), 2U);
    EXPECT_EQ(shell.executions()[0].verb, QStringLiteral("print"));
    EXPECT_TRUE(shell.executions()[0].printer.isEmpty());
    EXPECT_EQ(shell.executions()[1].verb, QStringLiteral("printto"));
    EXPECT_EQ(shell.executions()[1].printer, queue);
    EXPECT_EQ(shell.executions()[1].file, doc);
}

TEST_F(DocumentHandOffTest, ApplicationThatNeverExitsFailsAfterTheMinuteBudget)
{
    // Started by the print request, it never ends.
    shell.onExecute = [this](const FakeShell::Execution&) { processes.add(appPid, {QStringLiteral("WINWORD")}); };
    EXPECT_FALSE(docprint.PrintDoc(doc, 1, false));
    EXPECT_EQ(docprint.lastMessage(),
              QStringLiteral("MS-Wordviewer Doc-file printout failed - Timing problem"));
    EXPECT_EQ(verbs(), QStringList{QStringLiteral("print")});
    // 1000 + 600 × 100 = 61000 ms: a 1 s pause, then 600 polls of 100 ms each.
    EXPECT_EQ(clock.monotonicMs(), 1000 + 600 * 100);
}

TEST_F(DocumentHandOffTest, AStopDuringTheExitWaitEndsTheHandOffWithinSecondsAndPrintsNoFurtherCopy)
{
    // The application the request starts never exits.
    shell.onExecute = [this](const FakeShell::Execution&) {
        // Only the first request adds the process, which then never goes away.
        if (!running())
            processes.add(appPid, {QStringLiteral("winword")});
    };
    // The stop comes at 5000 ms, while the first copy's exit wait is still running.
    clock.at(5000, [this] { events.requestStop(); });
    EXPECT_FALSE(docprint.PrintDoc(doc, 3, false));
    EXPECT_LT(clock.monotonicMs(), 5000 + 5000);
    EXPECT_EQ(verbs(), QStringList{QStringLiteral("print")});
}

TEST_F(DocumentHandOffTest, CopiesZeroOrLessPrintOnce)
{
    // A fresh FakeShell for each value has no onExecute and no earlier executions, so its count
    // shows exactly one open and one print.
    for (const int copies : {0, -1}) {
        FakeShell local;
        local.registerApplication(word);
        DocumentHandOff job{local, processes, windows, keys, pump};
        ASSERT_TRUE(job.PrintDoc(doc, copies, true)) << copies;
        EXPECT_EQ(local.executions().back().verb, QStringLiteral("print"));
        EXPECT_EQ(local.executions().size(), 2u) << copies; // open + one print
    }
}

TEST_F(DocumentHandOffTest, ProcessIsFoundByExecutableNameInAnyLetterCase)
{
    struct Case {
        QString exeName;
        bool found;
    };
    // Only the exact file name matches, whatever its letter case; a longer or shorter name does
    // not.
    for (const Case& c : {Case{QStringLiteral("winword"), true}, Case{QStringLiteral("WINWORD"), true},
                          Case{QStringLiteral("WinWord"), true}, Case{QStringLiteral("winword2"), false},
                          Case{QStringLiteral("word"), false}}) {
        // A fresh table for each case; the other process and the first listed name do not match,
        // so the result rests on exeName.
        FakeProcessTable table;
        table.add(12, {QStringLiteral("bash")});
        table.add(appPid, {QStringLiteral("soffice.bin"), c.exeName});
        DocumentHandOff job{shell, table, windows, keys, pump};
        EXPECT_EQ(job.FindAppProcess(word, false), c.found) << c.exeName.toStdString();
    }
    for (const QString& path : {QStringLiteral("WinWord"), QStringLiteral("/opt/office/")})
        EXPECT_FALSE(docprint.FindAppProcess(path, false)) << path.toStdString();
}

TEST_F(DocumentHandOffTest, WindowModeMinimisesTheFirstVisibleWindowOfTheProcess)
{
    processes.add(appPid, {QStringLiteral("winword")});
    // The other process's window and the hidden window of the application are passed over; only
    // the visible one is minimised.
    windows.add(QStringLiteral("Other"), QStringLiteral("Editor"), 99);
    const WindowId hidden = windows.add(QStringLiteral("OpusApp"), QStringLiteral("hidden"), appPid);
    windows.find(hidden)->visible = false;
    const WindowId shown =
        windows.add(QStringLiteral("OpusApp"), QStringLiteral("letter.docx - Word"), appPid);
    ASSERT_TRUE(docprint.FindAppProcess(word, true));
    EXPECT_EQ(windows.minimized(), std::vector<WindowId>{shown});

    windows.remove(shown);
    // Once only the hidden window is left, window mode finds nothing.
    EXPECT_FALSE(docprint.FindAppProcess(word, true));
}

TEST_F(DocumentHandOffTest, FailuresHaveTheirMessages)
{
    // A failing "print" request gives the plain Word failure message.
    shell.setResult(QStringLiteral("print"), Shell::noAssociation);
    EXPECT_FALSE(docprint.PrintDoc(doc, 1, false));
    EXPECT_EQ(docprint.lastMessage(), QStringLiteral("MS-Word Doc-file printout failed"));

    EXPECT_FALSE(docprint.PrintDoc(dir.filePath(QStringLiteral("gone.doc")), 1, false));
    EXPECT_EQ(docprint.lastMessage(), QStringLiteral("Doc-file not found"));

    // With an empty application registered, the "not found" message comes back.
    shell.registerApplication(QString());
    EXPECT_FALSE(docprint.PrintDoc(doc, 1, false));
    EXPECT_EQ(docprint.lastMessage(), QStringLiteral("Microsoft Word or alternative application not found"));
}

class DocumentHandOffViewerTest : public DocumentHandOffTest {
protected:
    // The viewer starts 200 ms after each request with its window in front. Pressing P while the
    // dialog is allowed sets a popup, standing for the print dialog. Closing the window removes it
    // and its process 500 ms later.
    void SetUp() override
    {
        DocumentHandOffTest::SetUp();
        shell.registerApplication(viewer);
        // Opening starts the viewer in front; Ctrl+P opens its print dialog, closing ends it.
        shell.onExecute = [this](const FakeShell::Execution& execution) {
            opened.push_back(execution.verb);
            clock.at(clock.monotonicMs() + 200, [this] {
                processes.add(appPid, {QStringLiteral("wordview.exe")});
                window = windows.add(QStringLiteral("OpusApp"),
                                     QStringLiteral("letter - Microsoft Word Viewer"), appPid);
                windows.setForeground(window);
            });
        };
        keyboard.onEvent = [this](const FakeKeyboard::Event& event) {
            // Only the key-down of P opens the dialog, and only while dialogOpens is true.
            if (dialogOpens && event.virtualKey == 'P' && !event.keyUp)
                windows.find(window)->popup = 0x999;
        };
        windows.onClose = [this](WindowId closing) {
            clock.at(clock.monotonicMs() + 500, [this, closing] {
                windows.remove(closing);
                processes.remove(appPid);
            });
        };
    }

    std::vector<QString> opened;
    bool dialogOpens = true;
};

TEST_F(DocumentHandOffViewerTest, EveryCopyOpensPrintsWithCtrlPAndReturnAndClosesTheViewer)
{
    ASSERT_TRUE(docprint.PrintDoc(doc, 2, false));
    EXPECT_EQ(opened, (std::vector<QString>{QStringLiteral("open"), QStringLiteral("open")}));
    // Each copy types Ctrl+P and then Return, each key pressed and released.
    const QString copy = QStringLiteral("+11 +50 -50 -11 +0D -0D");
    EXPECT_EQ(keyboard.trace(), copy + u' ' + copy);
    EXPECT_EQ(windows.closed().size(), 2u);
    EXPECT_TRUE(windows.minimized().empty()); // the keystrokes need it in front
}

TEST_F(DocumentHandOffViewerTest, DialogThatNeverOpensIsATimingProblem)
{
    dialogOpens = false;
    EXPECT_FALSE(docprint.PrintDoc(doc, 1, false));
    EXPECT_EQ(docprint.lastMessage(),
              QStringLiteral("MS-Wordviewer Doc-file printout failed - Timing problem"));
    // Return is never typed and the viewer is never closed when no dialog appears.
    EXPECT_EQ(keyboard.trace(), QStringLiteral("+11 +50 -50 -11")); // no Return
    EXPECT_TRUE(windows.closed().empty());
}

TEST_F(DocumentHandOffViewerTest, ViewerThatNeverStartsFails)
{
    shell.onExecute = nullptr;
    EXPECT_FALSE(docprint.PrintDoc(doc, 1, false));
    EXPECT_EQ(docprint.lastMessage(), QStringLiteral("MS-Wordviewer Doc-file printout failed"));
    // The hand-off gives up after 2000 ms of simulated time without typing any key.
    EXPECT_EQ(clock.monotonicMs(), 2000);
    EXPECT_TRUE(keyboard.events().empty());
}

} // namespace
