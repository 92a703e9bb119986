// The print job: takes one file from its folder to the configured printer, then deletes or archives it.
#pragma once

#include "engine/FilePrinter.h"
#include "engine/JobFollower.h"
#include "engine/PrintLedger.h"
#include "core/PrintWays.h"
#include "engine/PrintedFileRemoval.h"
#include "engine/RawPrinting.h"

#include <QString>

#include <functional>
#include <memory>

class Clock;
class ConditionBoard;
class CopiesQuery;
class FileSystem;
class GraphicPrinter;
class MainView;
class MessagePump;
class OpenPrintFile;
class OperationDisplay;
class PrintWay;
class Spooler;

class PrintJob : public FilePrinter {
public:
    /// display brings the main window in line with operationActive after a halt. The ledger
    /// keeps every file printed exactly once; conditions reports once what needs a person.
    PrintJob(FileSystem& files, Spooler& spooler, GraphicPrinter& printer, MainView& view, MessagePump& pump,
             Clock& clock, CopiesQuery& copiesQuery, PrintWays ways, OperationDisplay& display,
             PrintLedger& ledger, ConditionBoard& conditions);

    /// Reports its failure through the kernel's reportCallback with kernelMessage; a success is the
    /// caller's to report. A file the journal knows as printed is never sent again: only its removal
    /// is tried (once per call), and true comes when it is gone, so its print-out is reported once.
    bool PrintFile(Kernel& kernel, const QString& path, const PrinterConfig& record,
                   const QString& fileName) override;
    bool heldElsewhere(const Kernel& kernel, const QString& path) override;

    /// Waits up to 100 × 100 ms while a graphic document of ours is open. True when still busy, with
    /// "Printer %s currently busy" in kernelMessage.
    bool WaitWhilePrinterBusy(Kernel& kernel, const QString& printerName);

private:
    struct Job;
    enum class CopiesAnswer { Print, Skip, NotComplete, Stopping };

    bool run(Job& job);
    /// The ledger's word on the file before anything is done with it; false ends the job.
    bool mayPrint(Job& job, bool& printedBefore);
    /// A file printed before: follow its jobs if asked to, then remove it.
    bool finishPrinted(Job& job);
    bool printAndRemove(Job& job);
    CopiesAnswer askForCopies(Job& job);
    bool selectPrinter(Job& job);
    bool printByType(Job& job);
    bool printRaw(Job& job);
    bool printDocument(Job& job);
    /// The common start of every way but raw: the busy wait, then the file is let go.
    bool beginHandOver(Job& job);
    bool runWay(Job& job, PrintWay* way, bool leaveOpen);
    bool removePrinted(Job& job);
    /// The title the way's jobs carry in the queue; empty where another application chooses it.
    QString titleFor(const Job& job, const PrintWay* way) const;
    static bool fail(Job& job, const QString& message);

    FileSystem& m_files;
    Spooler& m_spooler;
    GraphicPrinter& m_printer;
    MainView& m_view;
    MessagePump& m_pump;
    Clock& m_clock;
    CopiesQuery& m_copiesQuery;
    PrintWays m_ways;
    OperationDisplay& m_display;
    PrintLedger& m_ledger;
    ConditionBoard& m_conditions;
    RawPrinting m_raw;
    PrintedFileRemoval m_removal;
    JobFollower m_follower;
};
