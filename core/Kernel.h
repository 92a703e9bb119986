// The one kernel object, with the fields and process-wide state the subsystems share.
#pragma once

#include "core/PrinterConfig.h"

#include <QString>

#include <functional>

/// Where every report goes: a text and a code (0 appends a new report line).
using ReportCallbackFn = std::function<void(const QString& message, int code)>;

/// The operation state of the main window and its cycle.
struct OperationState {
    bool operationActive = false;
    bool cycleIdle = true;
    int countdown = 2;
    bool firstTickPending = true;
    bool autoStartWithheld = true;
};

class Kernel {
public:
    /// Working directory at start-up, ending with "/": the log, PrinterConfigs and pdfhandler.bin live here.
    QString startDirectory;
    /// Runs without a window (set once at start-up): nobody watches, so nothing waits to be seen.
    bool headless = false;
    /// Holds the print file folders; ends with "/". Empty until the settings are loaded.
    QString baseDirectory;
    /// Seconds between the end of one scan cycle and the start of the next.
    qint32 frequency = 0;
    bool startMinimized = false;
    ReportCallbackFn reportCallback;

    OperationState state;

    /// The current printer record, filled by ReadPrinterConfig.
    PrinterConfig current;
    bool configLoaded = false;
    /// The current job's failure text (at most 255 characters).
    QString kernelMessage;
    bool directPdfPrinting = true;
    bool pdfModuleReady = false;
    qint32 secondsForQuery = 10;

    /// Sends a report through reportCallback, if one is installed.
    void report(const QString& message, int code = 0) const
    {
        if (reportCallback)
            reportCallback(message, code);
    }
};
