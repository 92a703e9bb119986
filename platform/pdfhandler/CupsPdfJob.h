// One print job: a PDF file sent as it is to a CUPS queue, whose filters select, fit and turn the pages.
#pragma once

#include <QString>

class QFile;

struct PdfPrintOptions {
    bool fitToPaper = true;
    /// Pages are turned to suit the paper and centred on it.
    bool autoRotateCentre = true;
    /// The job's name in the queue.
    QString title;
};

class CupsPdfJob {
public:
    /// Sends pages firstPage..lastPage (1-based, within the document) of the open file as one job.
    /// False when the printer is unknown or CUPS refuses or breaks off the job; a job begun is then
    /// cancelled.
    static bool send(const QString& printerName, QFile& file, int firstPage, int lastPage,
                     const PdfPrintOptions& options);
};
