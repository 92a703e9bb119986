// PrintFile: completeness, copies dialog, printer selection, the way of printing by extension, removal.
#include "engine/PrintJob.h"

#include "engine/ConditionBoard.h"
#include "engine/CopiesQuery.h"
#include "core/OperationDisplay.h"
#include "core/HasExtension.h"
#include "core/Kernel.h"
#include "core/KernelMessage.h"
#include "engine/LedgerCopyHandOver.h"
#include "engine/PrintClaims.h"
#include "core/PrintWay.h"
#include "engine/PrinterAddress.h"
#include "engine/WaitWhilePrinterBusy.h"
#include "core/MessagePump.h"
#include "platform/Clock.h"
#include "platform/FileSystem.h"
#include "platform/GraphicPrinter.h"
#include "platform/MainView.h"
#include "platform/Spooler.h"

#include <exception>

namespace {

// Substring lists: the exact texts decide which short extensions match.
const QString textExtensions = QStringLiteral(".TXT,.RTF");
// printByType tries these lists in the order text, document, PDF, bitmap, and a file matching none
// goes raw. previewExtensions leaves out TIFF and fax, so only the other images get a preview in
// the copies dialog.
const QString documentExtensions = QStringLiteral(".DOC,.DOCX,.DOT,.WRI,.WPD,.WPS");
const QString pdfExtensions = QStringLiteral(".PDF");
const QString bitmapExtensions = QStringLiteral(".BMP,.TIF,.TIFF,.JPG,.JPEG,.G3N,.G3F,.GIF,.PNG");
const QString previewExtensions = QStringLiteral(".BMP,.JPG,.JPEG,.GIF,.PNG");

// The copies dialog is polled every 100 ms. After the default printer is switched, 300 ms pass
// before the document application runs.
constexpr int copiesDialogPauseMs = 100;
constexpr int defaultPrinterSettleMs = 300;

QString notComplete()
{
    return QStringLiteral("Print-file not yet complete. Retry in next cycle....");
}

QString journalProblem(const QString& problem)
{
    return QStringLiteral("ERROR print journal cannot be written (%1): nothing is printed until it can").arg(problem);
}

QString notDefined(const QString& printerName)
{
    return QStringLiteral("The target printer %1 is currently not defined").arg(printerName);
}

// Names match as substrings and the first one wins: "HP" picks "HP LaserJet" even when "HP Color"
// comes later. -1 means no name holds the part.
int firstContaining(const QStringList& names, const QString& part)
{
    for (int i = 0; i < names.size(); ++i) {
        if (names.at(i).contains(part))
            return i;
    }
    return -1;
}

} // namespace

// One print attempt's state. The references point at PrintFile's arguments. copies starts at the
// record's count and may be replaced by the operator's answer or by the copies still left. file is
// the open print file, and tracked is the ledger's handle for it.
struct PrintJob::Job {
    Kernel& kernel;
    const QString& path;
    const PrinterConfig& record;
    const QString& fileName;
    qint32 copies;
    std::unique_ptr<OpenPrintFile> file;
    PrintLedger::Tracked tracked;
};

PrintJob::PrintJob(FileSystem& files, Spooler& spooler, GraphicPrinter& printer, MainView& view,
                   MessagePump& pump, Clock& clock, CopiesQuery& copiesQuery, PrintWays ways,
                   OperationDisplay& display, PrintLedger& ledger, ConditionBoard& conditions)
    : m_files(files), m_spooler(spooler), m_printer(printer), m_view(view), m_pump(pump), m_clock(clock),
      m_copiesQuery(copiesQuery), m_ways(ways), m_display(display),
      m_ledger(ledger), m_conditions(conditions), m_raw(spooler), m_removal(files, view, clock), m_follower(spooler)
{
}

bool PrintJob::heldElsewhere(const Kernel& kernel, const QString& path)
{
    return m_ledger.heldElsewhere(kernel.baseDirectory, path);
}

// The kernel message is cleared first so that only this attempt's failure text is reported. A
// false with no message, such as waiting for the printer, reports nothing here.
bool PrintJob::PrintFile(Kernel& kernel, const QString& path, const PrinterConfig& record,
                         const QString& fileName)
{
    kernel.kernelMessage.clear();
    Job job{kernel, path, record, fileName, record.copies, nullptr, {kernel.baseDirectory, path, {}}};
    const bool printed = run(job);
    job.file.reset();
    if (!printed && !kernel.kernelMessage.isEmpty())
        kernel.report(kernel.kernelMessage, 0);
    return printed;
}

// A file the journal shows as printed before is only followed and removed. Otherwise it is
// printed, and letGo gives up the tracked file whatever the result.
bool PrintJob::run(Job& job)
{
    bool printedBefore = false;
    if (!mayPrint(job, printedBefore))
        return false;
    if (printedBefore)
        return finishPrinted(job);
    const bool done = printAndRemove(job);
    m_ledger.letGo(job.tracked);
    return done;
}

// Any verdict other than Unusable shows the journal is writable, and any other than Unresolved
// shows this file's job can be checked. So the matching condition is ended before the verdict
// decides what follows.
bool PrintJob::mayPrint(Job& job, bool& printedBefore)
{
    const QString& path = job.path;
    QString problem;
    const PrintLedger::Verdict verdict = m_ledger.check(job.tracked, problem);
    if (verdict != PrintLedger::Verdict::Unusable)
        m_conditions.end(ConditionKind::JournalUnavailable, QString(),
                         QStringLiteral("Print journal can be written again: printing goes on"));
    if (verdict != PrintLedger::Verdict::Unresolved)
        m_conditions.end(ConditionKind::JobUnresolved, path,
                         QStringLiteral("Print job of %1 checked with CUPS again: printing goes on").arg(path));
    switch (verdict) {
    case PrintLedger::Verdict::Print:
        return true;
    case PrintLedger::Verdict::Printed:
        printedBefore = true;
        return true;
    // No message and no condition: the file is just not printed this time.
    case PrintLedger::Verdict::HeldElsewhere:
        return false;
    case PrintLedger::Verdict::Unusable:
        m_conditions.begin({ConditionKind::JournalUnavailable, {}, {}, problem}, journalProblem(problem));
        return false;
    case PrintLedger::Verdict::Unresolved:
        m_conditions.begin({ConditionKind::JobUnresolved, path, {},
                            QStringLiteral("job %1 on %2").arg(job.tracked.entry.pendingJobId).arg(job.tracked.entry.printer)},
                           QStringLiteral("Print job of %1 handed over before a restart cannot be checked: CUPS "
                                           "does not answer. The file waits and is not sent again meanwhile")
                               .arg(path));
        return false;
    case PrintLedger::Verdict::JobFailed:
        m_conditions.begin({ConditionKind::JobNotCompleted, path, {}, job.tracked.entry.printer},
                           QStringLiteral("A print job of %1 was aborted or cancelled at the printer: the file is "
                                           "kept and not printed again")
                               .arg(path));
        return false;
    }
    return false;
}

// Followed jobs are asked about at every cycle. While a job is underway the file stays; a failed
// job is recorded in the ledger and the file is kept. Only a finished or unfollowed job lets the
// removal run.
bool PrintJob::finishPrinted(Job& job)
{
    const JournalEntry& entry = job.tracked.entry;
    if (entry.followJob) {
        int failedJob = 0;
        switch (m_follower.follow(entry, failedJob)) {
        case JobFollower::Outcome::Underway:
            m_view.setText(Control::DeletedLabel, QStringLiteral("Waiting for the printer"));
            return false;
        case JobFollower::Outcome::Failed:
            m_ledger.jobFailed(job.tracked);
            m_conditions.begin({ConditionKind::JobNotCompleted, job.path, {},
                                QStringLiteral("job %1 on %2").arg(failedJob).arg(entry.printer)},
                               QStringLiteral("Print job %1 of %2 was aborted or cancelled at the printer: the "
                                               "file is kept and not printed again")
                                    .arg(failedJob)
                                   .arg(job.path));
            return false;
        case JobFollower::Outcome::Finished:
            break;
        }
    }
    return removePrinted(job);
}

// A null open means the file is not complete yet. A resumed file prints only the copies the
// spooler lacks, without the dialog. After the hand-over, a followed job returns false and leaves
// the file for finishPrinted in a later cycle.
bool PrintJob::printAndRemove(Job& job)
{
    job.file = m_files.openComplete(job.path);
    if (!job.file)
        return fail(job, notComplete());
    if (job.tracked.resumed()) {
        // Only the copies the spooler does not have yet; the operator was asked before the restart.
        job.copies = job.tracked.entry.copiesLeft();
    } else if (job.record.asksForCopies()) {
        switch (askForCopies(job)) {
        case CopiesAnswer::NotComplete:
            return fail(job, notComplete());
        case CopiesAnswer::Stopping:
            return fail(job, QStringLiteral("Trelvo is ending: %1 is left for the next start").arg(job.fileName));
        case CopiesAnswer::Skip:
            // The operator chose not to print: the file is closed and removed as if printed.
            job.file.reset();
            return removePrinted(job);
        case CopiesAnswer::Print:
            break;
        }
    }
    if (!selectPrinter(job) || !printByType(job))
        return false;
    job.file.reset();
    if (job.tracked.entry.followJob) {
        m_view.setText(Control::DeletedLabel, QStringLiteral("Waiting for the printer"));
        return false;
    }
    return removePrinted(job);
}

// A countdown outside 1 to 99 falls back to 10, e.g. 0 or 120 gives 10 seconds. The dialog is
// polled until it closes or a stop is requested. The file is then opened again, so an answer only
// counts for a file that is still complete.
PrintJob::CopiesAnswer PrintJob::askForCopies(Job& job)
{
    const qint32 countdown = job.record.countdownSeconds;
    job.kernel.secondsForQuery = countdown >= 1 && countdown <= 99 ? countdown : 10;
    // The dialog may stay up for 99 s, in which the producer may write the file again: it is let go
    // now and tested once more when the operator has answered.
    job.file.reset();
    m_copiesQuery.setFile(job.path);
    m_copiesQuery.show(job.kernel.secondsForQuery, job.copies);
    if (HasExtension(job.path, previewExtensions))
        m_copiesQuery.loadPreview(job.path);
    while (m_copiesQuery.isVisible() && !m_pump.stopRequested())
        m_pump.PumpSleep(copiesDialogPauseMs);
    // Nobody answered before the program was asked to end: the file stays for the next start.
    if (m_pump.stopRequested()) {
        m_copiesQuery.clearAbortJob();
        return CopiesAnswer::Stopping;
    }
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

// The spooler must know the name first. A printer address is set directly. Any other name is
// looked up by substring in the graphic printer's list. The main window's list is cleared, then
// set to the first entry holding the name, and stays unselected if none does.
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

// Every way but raw first waits while the printer is busy and closes the file; raw printing keeps
// it open because it reads from it. PDF goes direct only when direct printing is on and the module
// is ready; otherwise it goes to the PDF application.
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

// Each copy is journalled through LedgerCopyHandOver as it is begun, named and accepted. The
// record's start and stop codes are passed along with the file.
bool PrintJob::printRaw(Job& job)
{
    QString message;
    LedgerCopyHandOver handOver(m_ledger, job.tracked, job.record.printerName, job.fileName, job.copies,
                                job.record.followsJob());
    if (m_raw.print(*job.file, job.record.printerName, job.fileName, job.record.startCodes, job.record.stopCodes,
                    job.copies, message, &handOver))
        return true;
    return fail(job, message);
}

// Without a document way the job fails as not available. The previous default printer is put back
// after printing, whether it worked or not.
bool PrintJob::printDocument(Job& job)
{
    if (!m_ways.document)
        return runWay(job, nullptr, false);
    // An application that prints only on the default printer gets ours as the default meanwhile;
    // one that can be told the printer leaves the user's default alone.
    const QString& printerName = job.record.printerName;
    const QString previous = m_spooler.defaultPrinterName();
    const bool switched = m_ways.document->printsOnDefaultPrinterOnly(job.path) && previous != printerName;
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

// The file is closed even when the printer stays busy. The result is true only when the printer is
// free; otherwise the busy message is kept as the kernel message.
bool PrintJob::beginHandOver(Job& job)
{
    const bool busy = WaitWhilePrinterBusy(job.kernel, job.record.printerName);
    job.file.reset();
    return !busy;
}

// The hand-over is journalled before the way is called: if the ledger cannot write, nothing is
// handed over and the job fails with the journal problem. Exceptions from the way become the
// failure message.
bool PrintJob::runWay(Job& job, PrintWay* way, bool leaveOpen)
{
    if (!way)
        return fail(job, QStringLiteral("ERROR printing of this file type is not available yet"));
    const PrintWayJob request{job.path, job.fileName, job.record.printerName, job.record, job.copies, leaveOpen};
    if (!m_ledger.beforeHandOver(job.tracked, job.record.printerName, titleFor(job, way), job.copies,
                                 job.record.followsJob()))
        return fail(job, journalProblem(m_ledger.problem()));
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
    // These ways name no job: the copies count as accepted once the way says it printed them.
    if (printed)
        m_ledger.accepted(job.tracked, 0, job.copies);
    else
        m_ledger.notAccepted(job.tracked);
    // fail always answers false, so a failure returns false with its message stored.
    return printed || fail(job, message);
}

// The document way and the PDF application way get an empty title.
QString PrintJob::titleFor(const Job& job, const PrintWay* way) const
{
    if (way == m_ways.text)
        return QStringLiteral("Trelvo text printout");
    if (way == m_ways.bitmap)
        return QStringLiteral("Trelvo bitmap printout: ") + job.fileName;
    if (way == m_ways.directPdf)
        return QStringLiteral("Trelvo ") + job.fileName;
    return {};
}

// A successful removal is recorded in the ledger and ends both the removal condition and the
// aborted-job condition for the path. A failing removal begins its condition only once; while the
// condition holds, each later try returns false quietly.
bool PrintJob::removePrinted(Job& job)
{
    if (m_removal.remove(job.path, job.fileName, job.kernel.startDirectory)) {
        m_ledger.removed(job.tracked);
        m_conditions.end(ConditionKind::RemovalFailing, job.path,
                         QStringLiteral("%1 was printed before and is now removed").arg(job.path));
        // A file whose job the printer aborted was put back by the operator and printed this time.
        m_conditions.end(ConditionKind::JobNotCompleted, job.path,
                         QStringLiteral("%1 was printed this time and is now removed").arg(job.path));
        return true;
    }
    // Reported once as the condition begins; the journal keeps the file from being sent again, and
    // every later cycle tries the removal once more.
    m_view.setText(Control::DeletedLabel, QStringLiteral("Printed, not removed"));
    if (m_conditions.holds(ConditionKind::RemovalFailing, job.path))
        return false;
    // With NoStopOnError unchecked, operation stops. With it checked, operation goes on and only
    // the condition and the state display change.
    const bool halt = !m_view.isChecked(Control::NoStopOnError);
    m_conditions.begin({ConditionKind::RemovalFailing, job.path, {}, {}},
                       capKernelMessage(QStringLiteral("ERROR %1 was printed, but couldn't be moved or deleted. "
                                                        "Trelvo %2")
                                             .arg(job.path, halt ? QStringLiteral("halted")
                                                                 : QStringLiteral("continues"))));
    if (halt)
        job.kernel.state.operationActive = false;
    m_display.ShowOperationState();
    return false;
}

// The message is stored, capped, only when the printer is still busy.
bool PrintJob::WaitWhilePrinterBusy(Kernel& kernel, const QString& printerName)
{
    QString message;
    const bool busy = ::WaitWhilePrinterBusy(m_printer, m_pump, printerName, message);
    if (busy)
        kernel.kernelMessage = capKernelMessage(message);
    return busy;
}

// Stores the capped message and always returns false, so callers can return its result directly.
bool PrintJob::fail(Job& job, const QString& message)
{
    job.kernel.kernelMessage = capKernelMessage(message);
    return false;
}
