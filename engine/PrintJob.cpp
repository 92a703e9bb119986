// PrintFile: completeness, copies dialog, printer selection, the way of printing by extension, removal.
#include "engine/PrintJob.h"

#include "engine/CopiesQuery.h"
#include "engine/HasExtension.h"
#include "engine/Kernel.h"
#include "engine/KernelMessage.h"
#include "engine/PrintWay.h"
#include "engine/PrinterAddress.h"
#include "engine/WaitWhilePrinterBusy.h"
#include "handoff/MessagePump.h"
#include "platform/Clock.h"
#include "platform/FileSystem.h"
#include "platform/GraphicPrinter.h"
#include "platform/MainView.h"
#include "platform/Spooler.h"

#include <exception>

namespace {

// Substring lists: the exact texts decide which short extensions match.
const QString textExtensions = QStringLiteral(".TXT,.RTF");
const QString documentExtensions = QStringLiteral(".DOC,.DOCX,.DOT,.WRI,.WPD,.WPS");
const QString pdfExtensions = QStringLiteral(".PDF");
const QString bitmapExtensions = QStringLiteral(".BMP,.TIF,.TIFF,.JPG,.JPEG,.G3N,.G3F,.GIF,.PNG");
const QString previewExtensions = QStringLiteral(".BMP,.JPG,.JPEG,.GIF,.PNG");

constexpr int copiesDialogPauseMs = 100;
constexpr int defaultPrinterSettleMs = 300;

QString notComplete()
{
    return QStringLiteral("Print-file not yet complete. Retry in next cycle....");
}

QString notDefined(const QString& printerName)
{
    return QStringLiteral("The target printer %1 is currently not defined").arg(printerName);
}

int firstContaining(const QStringList& names, const QString& part)
{
    for (int i = 0; i < names.size(); ++i) {
        if (names.at(i).contains(part))
            return i;
    }
    return -1;
}

} // namespace

struct PrintJob::Job {
    Kernel& kernel;
    const QString& path;
    const PrinterConfig& record;
    const QString& fileName;
    qint32 copies;
    std::unique_ptr<OpenPrintFile> file;
};

PrintJob::PrintJob(FileSystem& files, Spooler& spooler, GraphicPrinter& printer, MainView& view,
                   MessagePump& pump, Clock& clock, CopiesQuery& copiesQuery, PrintWays ways,
                   std::function<void()> showOperationState)
    : m_files(files), m_spooler(spooler), m_printer(printer), m_view(view), m_pump(pump), m_clock(clock),
      m_copiesQuery(copiesQuery), m_ways(ways), m_showOperationState(std::move(showOperationState)),
      m_raw(spooler), m_removal(files, view, pump, clock)
{
}

bool PrintJob::PrintFile(Kernel& kernel, const QString& path, const PrinterConfig& record,
                         const QString& fileName)
{
    kernel.kernelMessage.clear();
    Job job{kernel, path, record, fileName, record.copies, nullptr};
    const bool printed = run(job);
    job.file.reset();
    if (!printed && !kernel.kernelMessage.isEmpty())
        kernel.report(kernel.kernelMessage, 0);
    return printed;
}

bool PrintJob::run(Job& job)
{
    job.file = m_files.openComplete(job.path);
    if (!job.file)
        return fail(job, notComplete());
    if (job.record.asksForCopies()) {
        switch (askForCopies(job)) {
        case CopiesAnswer::NotComplete:
            return fail(job, notComplete());
        case CopiesAnswer::Skip:
            job.file.reset();
            return removePrinted(job);
        case CopiesAnswer::Print:
            break;
        }
    }
    if (!selectPrinter(job) || !printByType(job))
        return false;
    job.file.reset();
    return removePrinted(job);
}

PrintJob::CopiesAnswer PrintJob::askForCopies(Job& job)
{
    const qint32 countdown = job.record.countdownSeconds;
    job.kernel.secondsForQuery = countdown >= 1 && countdown <= 99 ? countdown : 10;
    // The dialog may stay up for 99 s, in which the producer may write the file again: it is let go
    // now and tested once more when the operator has answered.
    job.file.reset();
    m_copiesQuery.show(job.kernel.secondsForQuery, job.copies);
    if (HasExtension(job.path, previewExtensions))
        m_copiesQuery.loadPreview(job.path);
    while (m_copiesQuery.isVisible())
        m_pump.PumpSleep(copiesDialogPauseMs);
    job.file = m_files.openComplete(job.path);
    if (!job.file) {
        // The answer was about a version of the file that is no longer there.
        m_copiesQuery.clearAbortJob();
        return CopiesAnswer::NotComplete;
    }
    if (m_copiesQuery.abortJob())
        return CopiesAnswer::Skip;
    job.copies = m_copiesQuery.copies();
    m_view.setText(Control::FileNameLabel, job.fileName + QStringLiteral("  ") + QString::number(job.copies) +
                                               QStringLiteral(" copy/copies"));
    return CopiesAnswer::Print;
}

bool PrintJob::selectPrinter(Job& job)
{
    const QString& printerName = job.record.printerName;
    if (!m_spooler.printerExists(printerName))
        return fail(job, notDefined(printerName));
    if (isPrinterAddress(printerName)) {
        m_printer.setPrinterAddress(printerName);
        m_view.setSelectedIndex(Control::MainPrinterList, -1);
        return true;
    }
    const QStringList printers = m_printer.printers();
    if (printers.isEmpty())
        return fail(job, QStringLiteral("No printers installed on this system"));
    const int index = firstContaining(printers, printerName);
    if (index < 0)
        return fail(job, notDefined(printerName));
    m_printer.setPrinterIndex(index);

    m_view.setSelectedIndex(Control::MainPrinterList, -1);
    const int shown = firstContaining(m_view.items(Control::MainPrinterList), printerName);
    if (shown >= 0)
        m_view.setSelectedIndex(Control::MainPrinterList, shown);
    return true;
}

bool PrintJob::printByType(Job& job)
{
    if (HasExtension(job.path, textExtensions))
        return beginHandOver(job) && runWay(job, m_ways.text, false);
    if (HasExtension(job.path, documentExtensions))
        return beginHandOver(job) && printDocument(job);
    if (HasExtension(job.path, pdfExtensions)) {
        const bool direct = job.kernel.directPdfPrinting && job.kernel.pdfModuleReady;
        return beginHandOver(job) && runWay(job, direct ? m_ways.directPdf : m_ways.pdfApplication,
                                            m_view.isChecked(Control::LeavePdfApplicationOpen));
    }
    if (HasExtension(job.path, bitmapExtensions))
        return beginHandOver(job) && runWay(job, m_ways.bitmap, false);
    return printRaw(job);
}

bool PrintJob::printRaw(Job& job)
{
    QString message;
    if (m_raw.print(*job.file, job.record.printerName, job.fileName, job.record.startCodes, job.record.stopCodes,
                    job.copies, message))
        return true;
    return fail(job, message);
}

bool PrintJob::printDocument(Job& job)
{
    if (!m_ways.document)
        return runWay(job, nullptr, false);
    // The document application prints on the default printer, so ours becomes the default meanwhile.
    const QString& printerName = job.record.printerName;
    const QString previous = m_spooler.defaultPrinterName();
    const bool switched = previous != printerName;
    if (switched) {
        m_spooler.setDefaultPrinter(printerName);
        m_view.setText(Control::DefaultPrinterLabel, printerName);
        m_clock.sleep(defaultPrinterSettleMs);
    }
    const bool printed =
        runWay(job, m_ways.document, m_view.isChecked(Control::LeaveDocumentApplicationOpen));
    if (switched) {
        m_spooler.setDefaultPrinter(previous);
        m_view.setText(Control::DefaultPrinterLabel, previous);
    }
    return printed;
}

bool PrintJob::beginHandOver(Job& job)
{
    const bool busy = WaitWhilePrinterBusy(job.kernel, job.record.printerName);
    job.file.reset();
    return !busy;
}

bool PrintJob::runWay(Job& job, PrintWay* way, bool leaveOpen)
{
    if (!way)
        return fail(job, QStringLiteral("ERROR printing of this file type is not available yet"));
    const PrintWayJob request{job.path, job.fileName, job.record.printerName, job.record, job.copies, leaveOpen};
    QString message;
    bool printed = false;
    // A loader or printing call that throws ends the job here; the file stays for the next cycle.
    try {
        printed = way->print(request, message);
    } catch (const std::exception& error) {
        message = QStringLiteral("ERROR while printing %1: %2").arg(job.fileName, QString::fromLocal8Bit(error.what()));
    } catch (...) {
        message = QStringLiteral("ERROR while printing %1").arg(job.fileName);
    }
    return printed || fail(job, message);
}

bool PrintJob::removePrinted(Job& job)
{
    if (m_removal.remove(job.path, job.fileName, job.kernel.startDirectory))
        return true;
    const bool halt = !m_view.isChecked(Control::NoStopOnError);
    fail(job, QStringLiteral("ERROR %1 was printed, but couldn't be moved or deleted. Trelvo %2")
                  .arg(job.path, halt ? QStringLiteral("halted") : QStringLiteral("continues")));
    if (halt)
        job.kernel.state.operationActive = false;
    if (m_showOperationState)
        m_showOperationState();
    return false;
}

bool PrintJob::WaitWhilePrinterBusy(Kernel& kernel, const QString& printerName)
{
    QString message;
    const bool busy = ::WaitWhilePrinterBusy(m_printer, m_pump, printerName, message);
    if (busy)
        kernel.kernelMessage = capKernelMessage(message);
    return busy;
}

bool PrintJob::fail(Job& job, const QString& message)
{
    job.kernel.kernelMessage = capKernelMessage(message);
    return false;
}
