// C_Kernel: the one kernel object, with the fields and process-wide state the subsystems share.
#pragma once

#include "engine/PrinterConfig.h"

#include <QString>

#include <functional>

/// Where every report goes: a text and a code (0 appends a new report line).
using ReportCallbackFn = std::function<void(const QString& message, int code)>;

/// The operation state of the main window and its cycle.
struct OperationState {
    int operationActive = 0;
    int cycleIdle = 1;
    int countdown = 2;
    int firstTickPending = 1;
    bool autoStartWithheld = true;
};

class C_Kernel {
public:
    /// Working directory at start-up, ending with "/": the log, PrinterConfigs and pdfhandler.bin live here.
    QString StartDirectory;
    /// Holds the print file folders; ends with "/". Empty until the settings are loaded.
    QString BaseDirectory;
    /// Seconds between the end of one scan cycle and the start of the next.
    qint32 Frequency = 0;
    bool StartMinimized = false;
    ReportCallbackFn ReportCallback;

    OperationState state;

    /// The current printer record, filled by ReadPrinterConfig.
    PrinterConfig current;
    bool configLoaded = false;
    /// The current job's failure text (at most 255 characters).
    QString kernelMessage;
    bool DirectPdfPrinting = true;
    bool pdfModuleReady = false;
    qint32 SecondsForQuery = 10;

    /// Sends a report through ReportCallback, if one is installed.
    void report(const QString& message, int code = 0) const
    {
        if (ReportCallback)
            ReportCallback(message, code);
    }
};
