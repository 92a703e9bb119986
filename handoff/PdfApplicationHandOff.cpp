// The PDF application hand-off: start it hidden if needed, send one print command per copy, close it.
#include "handoff/PdfApplicationHandOff.h"

#include "core/MessagePump.h"
#include "handoff/ApplicationProcesses.h"
#include "platform/DdeClient.h"
#include "platform/ProcessTable.h"
#include "platform/Shell.h"
#include "platform/Spooler.h"

#include <QFile>
#include <QFileInfo>

namespace {

constexpr int windowLooks = 100;
constexpr int windowLookMs = 100;
constexpr int printAttempts = 3;
constexpr int printRetryMs = 2000;
constexpr int pauseBeforeCloseMs = 200;
constexpr int closeAttempts = 60;
constexpr int closeRetryMs = 500;
constexpr int vanishLooks = 100;

QByteArray quoted(const QString& text)
{
    return '"' + text.toUtf8() + '"';
}

QByteArray quotedPath(const QString& path)
{
    return '"' + QFile::encodeName(path) + '"';
}

// A double quote would end the quoted argument early and let the rest act as commands.
QString quoteProblem(const QStringList& texts)
{
    for (const QString& text : texts) {
        if (text.contains(u'"'))
            return QStringLiteral("PDF-Print error: double quote in \"%1\" can't be passed to Adobe")
                .arg(text);
    }
    return {};
}

} // namespace

PdfApplicationHandOff::PdfApplicationHandOff(Shell& shell, ProcessTable& processes, Spooler& spooler, WindowSystem& windows,
                                             DdeClient& dde, MessagePump& pump)
    : m_shell(shell), m_processes(processes), m_spooler(spooler), m_windows(windows), m_dde(dde), m_pump(pump)
{
}

bool PdfApplicationHandOff::FindAcrobatWindow()
{
    m_acrobatWindow = m_windows.findByClass(QStringLiteral("AcrobatSDIWindow"));
    if (m_acrobatWindow == 0)
        m_acrobatWindow = m_windows.findByClass(QStringLiteral("AdobeAcrobat"));
    m_windowFound = m_acrobatWindow != 0;
    return m_windowFound;
}

void PdfApplicationHandOff::MinimizeAcrobat()
{
    m_windows.minimizeNoActivate(m_acrobatWindow);
}

bool PdfApplicationHandOff::DdeExecute(const QByteArray& command)
{
    return m_dde.execute(QStringLiteral("acroview"), QStringLiteral("control"), command,
                         m_ddeTimeoutMinutes * 60000) == DdeClient::Result::Accepted;
}

bool PdfApplicationHandOff::PrintPdf(const QString& file, const QString& printerName, int copies,
                                     bool leaveOpen)
{
    if (!QFileInfo(file).isFile()) {
        m_lastMessage = QStringLiteral("PDF-file not found");
        return false;
    }
    if (const QString problem = quoteProblem({file, printerName}); !problem.isEmpty()) {
        m_lastMessage = problem;
        return false;
    }
    const QString executable = m_shell.findExecutable(file);
    if (executable.isEmpty()) {
        m_lastMessage = QStringLiteral("Adobe Acrobat/Reader not installed.");
        return false;
    }
    m_wasRunning = true;

    PrinterDriverAndPort printer;
    if (!printerName.isEmpty()) {
        if (!m_spooler.printerExists(printerName)) {
            m_lastMessage = QStringLiteral("PDF-Printer not found: ") + printerName;
            return false;
        }
        m_lastMessage = QStringLiteral("PDF-Print error 23");
        const auto details = m_spooler.driverAndPort(printerName);
        if (!details)
            return false;
        if (const QString problem = quoteProblem({details->driver, details->port}); !problem.isEmpty()) {
            m_lastMessage = problem;
            return false;
        }
        printer = *details;
        m_lastMessage.clear();
    }

    // What this job starts it also ends when the job fails, so failing cycles pile nothing up.
    QList<quint32> runningBefore;
    if (!FindAcrobatWindow()) {
        m_wasRunning = false;
        runningBefore = applicationProcesses(m_processes, executable);
        if (!startApplication(executable)) {
            endStartedProcesses(executable, runningBefore);
            m_lastMessage = QStringLiteral("Adobe Acrobat/Reader couldn't be started");
            return false;
        }
        MinimizeAcrobat();
    }

    QFile sized(file);
    const qint64 length = sized.open(QIODevice::ReadOnly) ? sized.size() : -1;
    m_ddeTimeoutMinutes = static_cast<int>(length / 1000000 + 1);

    const QByteArray command = printerName.isEmpty()
                                   ? "[FilePrintSilent(" + quotedPath(file) + ")]"
                                   : "[FilePrintTo(" + quotedPath(file) + ',' + quoted(printerName) + ',' +
                                         quoted(printer.driver) + ',' + quoted(printer.port) + ")]";
    if (!sendPrintCommand(command, copies)) {
        if (!m_wasRunning)
            endStartedProcesses(executable, runningBefore);
        m_lastMessage = QStringLiteral("Job couldn't be passed to Adobe");
        return false;
    }

    if (leaveOpen) {
        if (FindAcrobatWindow())
            MinimizeAcrobat();
        return true;
    }
    if (!m_wasRunning)
        closeApplication();
    return true;
}

void PdfApplicationHandOff::endStartedProcesses(const QString& executable, const QList<quint32>& runningBefore)
{
    for (const quint32 id : processesStartedSince(runningBefore, applicationProcesses(m_processes, executable)))
        m_processes.terminate(id);
}

bool PdfApplicationHandOff::startApplication(const QString& executable)
{
    m_shell.execute(QStringLiteral("open"), executable, Shell::Show::Hidden);
    for (int look = 0; look < windowLooks; ++look) {
        if (FindAcrobatWindow())
            return true;
        m_pump.PumpSleep(windowLookMs);
    }
    return false;
}

// A copy whose three attempts all fail ends the job; the command goes out at least once.
bool PdfApplicationHandOff::sendPrintCommand(const QByteArray& command, int copies)
{
    bool sent = false;
    int remaining = copies;
    do {
        for (int attempt = 0; attempt < printAttempts; ++attempt) {
            sent = DdeExecute(command);
            if (sent)
                break;
            m_pump.PumpSleep(printRetryMs);
        }
        if (!sent)
            remaining = 0;
        --remaining;
    } while (remaining > 0);
    return sent;
}

// Closing is best effort: a window that stays is not reported.
void PdfApplicationHandOff::closeApplication()
{
    m_pump.PumpSleep(pauseBeforeCloseMs);
    for (int attempt = 0; attempt < closeAttempts && FindAcrobatWindow(); ++attempt) {
        if (DdeExecute("[AppExit()]"))
            break;
        m_pump.PumpSleep(closeRetryMs);
    }
    for (int look = 0; look < vanishLooks && FindAcrobatWindow(); ++look)
        m_pump.PumpSleep(windowLookMs);
}
