// Word-type documents: handed to the application registered for them, on the job's printer where the
// application can be told it, else on the default printer.
#pragma once

#include "core/PrintWay.h"

class DocumentHandOff;

class DocumentPrintWay : public PrintWay {
public:
    explicit DocumentPrintWay(DocumentHandOff& docprint) : m_docprint(docprint) {}

    /// Where the application cannot be told the printer, the print job has made the job's printer the
    /// default before this runs.
    bool print(const PrintWayJob& job, QString& message) override;
    bool printsOnDefaultPrinterOnly(const QString& path) const override;

private:
    DocumentHandOff& m_docprint;
};
