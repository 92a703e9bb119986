// One way of printing a file (text, document hand-off, PDF, bitmap), chosen by the print job by extension.
#pragma once

#include "core/PrinterConfig.h"

#include <QString>

/// What the print job hands to a way of printing.
struct PrintWayJob {
    QString path;
    /// The file's name alone.
    QString fileName;
    QString printerName;
    PrinterConfig record;
    qint32 copies = 1;
    /// "Leave application open after print" for the hand-offs (Word or PDF application).
    bool leaveOpen = false;
};

class PrintWay {
public:
    virtual ~PrintWay() = default;

    /// Prints the job; false with the reason for the report in message.
    virtual bool print(const PrintWayJob& job, QString& message) = 0;
    /// The way prints this file only on the default printer, so the job makes its printer the default
    /// meanwhile.
    virtual bool printsOnDefaultPrinterOnly(const QString& /*path*/) const { return false; }
};
