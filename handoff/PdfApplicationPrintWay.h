// PDF files handed to the registered PDF application, when direct PDF printing is off or not ready.
#pragma once

#include "core/PrintWay.h"

class PdfApplicationHandOff;

class PdfApplicationPrintWay : public PrintWay {
public:
    explicit PdfApplicationPrintWay(PdfApplicationHandOff& pdfprint) : m_pdfprint(pdfprint) {}

    bool print(const PrintWayJob& job, QString& message) override;

private:
    PdfApplicationHandOff& m_pdfprint;
};
