// The word-processor hand-off: the "print" verb per copy, or Ctrl+P and Return for the viewer.
#include "handoff/DocumentHandOff.h"

#include "handoff/ApplicationProcesses.h"
#include "handoff/KeystrokeSender.h"
#include "core/MessagePump.h"
#include "platform/ProcessTable.h"
#include "platform/Shell.h"

#include <QFileInfo>

namespace {

constexpr int pollMs = 100;
constexpr int afterPrintVerbMs = 1000;
constexpr int exitBudgetMs = 60000;
constexpr int viewerStartBudgetMs = 2000;
constexpr int printDialogBudgetMs = 2000;
constexpr int titleWaitMs = 1000;

const QString timingProblem = QStringLiteral("MS-Wordviewer Doc-file printout failed - Timing problem");

} // namespace

DocumentHandOff::DocumentHandOff(Shell& shell, ProcessTable& processes, WindowSystem& windows,
                                 KeystrokeSender& keys, MessagePump& pump)
    : m_shell(shell), m_processes(processes), m_windows(windows), m_keys(keys), m_pump(pump)
{
}

bool DocumentHandOff::fail(const QString& message)
{
    m_lastMessage = message;
    return false;
}

bool DocumentHandOff::FindAppProcess(const QString& executablePath, bool windowMode)
{
    m_appProcessId = 0;
    m_appWindow = 0;
    const qsizetype slash = executablePath.lastIndexOf(u'/');
    if (slash < 0 || slash + 1 == executablePath.size())
        return false;
    const QList<quint32> running = applicationProcesses(m_processes, executablePath);
    if (running.isEmpty())
        return false;
    m_appProcessId = running.first();
    if (m_appProcessId == 0 || !windowMode)
        return true;
    m_appWindow = firstVisibleWindowOf(m_appProcessId);
    if (m_appWindow == 0)
        return false;
    m_windows.minimizeNoActivate(m_appWindow);
    return true;
}

WindowId DocumentHandOff::firstVisibleWindowOf(quint32 processId) const
{
    for (const WindowId window : m_windows.topLevelWindows()) {
        if (m_windows.isVisible(window) && m_windows.processId(window) == processId)
            return window;
    }
    return 0;
}

bool DocumentHandOff::canPrintTo(const QString& file) const
{
    return m_shell.canPrintTo(file);
}

bool DocumentHandOff::PrintDoc(const QString& file, int copies, bool leaveOpen)
{
    return PrintDoc(file, copies, leaveOpen, QString());
}

bool DocumentHandOff::PrintDoc(const QString& file, int copies, bool leaveOpen, const QString& printer)
{
    if (!QFileInfo(file).isFile())
        return fail(QStringLiteral("Doc-file not found"));
    m_wasRunning = false;
    const QString executable = m_shell.findExecutable(file);
    if (executable.isEmpty())
        return fail(QStringLiteral("Microsoft Word or alternative application not found"));
    m_appPath = executable;
    m_wasRunning = FindAppProcess(m_appPath, false);
    const bool viewer = m_appPath.toUpper().contains(QStringLiteral("WORDVIEW.EXE"));

    if ((leaveOpen && !m_wasRunning) || viewer)
        m_shell.execute(QStringLiteral("open"), file, Shell::Show::MinimizedNoActivate);

    int remaining = copies;
    bool firstCopy = true;
    do {
        const bool printed =
            viewer ? printWithViewer(file, firstCopy) : printWithApplication(file, leaveOpen, printer);
        if (!printed)
            return false;
        firstCopy = false;
        --remaining;
    } while (remaining > 0);

    if (leaveOpen)
        FindAppProcess(m_appPath, true);
    return true;
}

bool DocumentHandOff::printWithApplication(const QString& file, bool leaveOpen, const QString& printer)
{
    // An application already running takes the request into that instance and goes on running; only
    // what the request starts (the launcher that hands it over, or the application itself) is waited for.
    const QList<quint32> runningBefore = applicationProcesses(m_processes, m_appPath);
    const Shell::Show show = Shell::Show::MinimizedNoActivate;
    const int started = printer.isEmpty() || !m_shell.canPrintTo(file)
        ? m_shell.execute(QStringLiteral("print"), file, show)
        : m_shell.printTo(file, printer, show);
    if (started <= Shell::failureLimit)
        return fail(QStringLiteral("MS-Word Doc-file printout failed"));
    m_pump.PumpSleep(afterPrintVerbMs);
    return leaveOpen || waitForExit(runningBefore);
}

// A look made with 100 ms or less left fails, even when it found the processes gone.
bool DocumentHandOff::waitForExit(const QList<quint32>& runningBefore)
{
    int budget = exitBudgetMs;
    bool running = true;
    while (running && budget > 0) {
        running = !processesStartedSince(runningBefore, applicationProcesses(m_processes, m_appPath)).isEmpty();
        m_pump.PumpSleep(pollMs);
        if (budget <= pollMs)
            return fail(timingProblem);
        budget -= pollMs;
    }
    return true;
}

// The viewer is closed after every copy, so each further copy opens the document in it again.
bool DocumentHandOff::printWithViewer(const QString& file, bool firstCopy)
{
    if (!firstCopy)
        m_shell.execute(QStringLiteral("open"), file, Shell::Show::MinimizedNoActivate);

    // Its window is looked up without minimising it: the keystrokes need it in front.
    int budget = viewerStartBudgetMs;
    bool found = false;
    while (!found && budget > 0) {
        found = FindAppProcess(m_appPath, false);
        if (found) {
            m_appWindow = firstVisibleWindowOf(m_appProcessId);
            found = m_appWindow != 0;
        }
        m_pump.PumpSleep(pollMs);
        budget -= pollMs;
    }
    if (budget <= 0 || m_appWindow == 0)
        return fail(QStringLiteral("MS-Wordviewer Doc-file printout failed"));

    m_keys.SendKeys("<Ctl-p><>", QStringLiteral("Word"), titleWaitMs);

    budget = printDialogBudgetMs;
    WindowId popup = m_appWindow;
    while (popup == m_appWindow && budget > 0) {
        popup = m_windows.lastActivePopup(m_appWindow);
        m_pump.PumpSleep(pollMs);
        if (budget <= pollMs)
            return fail(timingProblem);
        budget -= pollMs;
    }

    m_keys.SendKeys("<Ret><>", QString(), titleWaitMs);
    m_windows.close(m_appWindow);
    return waitForExit({});
}
