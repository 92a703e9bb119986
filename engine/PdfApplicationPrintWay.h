// PDF files handed to the registered PDF application, when direct PDF printing is off or not ready.
#pragma once

#include "engine/PrintWay.h"

class C_Qpdfprint;

class PdfApplicationPrintWay : public PrintWay {
public:
    explicit PdfApplicationPrintWay(C_Qpdfprint& pdfprint) : m_pdfprint(pdfprint) {}

    bool print(const PrintWayJob& job, QString& message) override;

private:
    C_Qpdfprint& m_pdfprint;
};
