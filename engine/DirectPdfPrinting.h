// Prints a PDF file through the run-time PDF library: one job per copy on the configured printer.
#pragma once

#include "core/PrintWay.h"

class PdfModule;

class DirectPdfPrinting : public PrintWay {
public:
    /// Pages a job asks for; a longer document is cut off after them.
    static constexpr int firstPage = 1;
    static constexpr int lastPage = 999;

    explicit DirectPdfPrinting(PdfModule& module);

    /// Loads the file with an empty password and prints it once per copy (at least once) on the
    /// printer named in the job, titled "Trelvo " + file name. Stops at the first failed copy and
    /// always releases the document. The module must be ready.
    bool print(const PrintWayJob& job, QString& message) override;

private:
    PdfModule& m_module;
};
