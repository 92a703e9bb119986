// The run-time PDF library as loaded with dlopen, bound to the one instance it created.
#pragma once

#include "platform/PdfLibrary.h"
#include "platform/pdfhandler/PdfHandlerApi.h"

class DlPdfLibrary : public PdfLibrary {
public:
    /// The module's functions, resolved by name.
    struct Functions {
        decltype(&DPLCreateLibrary) createLibrary = nullptr;
        decltype(&DPLLoadFromFile) loadFromFile = nullptr;
        decltype(&DPLPrintOptions) printOptions = nullptr;
        decltype(&DPLPrintDocument) printDocument = nullptr;
        decltype(&DPLGetDocumentID) getDocumentId = nullptr;
        decltype(&DPLRemoveDocument) removeDocument = nullptr;
    };

    DlPdfLibrary(const Functions& functions, int32_t instance);

    int loadFromFile(const QString& fileName, const QString& password) override;
    int printOptions(int pageScaling, int autoRotateCenter, const QString& title) override;
    int printDocument(const QString& printerName, int firstPage, int lastPage, int optionsId) override;
    int getDocumentId(int index) override;
    int removeDocument(int documentId) override;

private:
    Functions m_functions;
    int32_t m_instance;
};
