// One library instance of the PDF module: its loaded documents, the selected one, and its print options.
#pragma once

#include "platform/pdfhandler/CupsPdfJob.h"
#include "platform/pdfhandler/LoadedPdf.h"
#include "platform/network/NetworkPdfSender.h"
#include "platform/qt/QtClock.h"

#include <map>
#include <memory>
#include <utility>
#include <vector>

class PdfHandlerInstance {
public:
    /// Loads the file and selects it; false when it does not load.
    bool loadFromFile(const QString& path, const QString& password);
    /// A positive id for printDocument.
    int addPrintOptions(const PdfPrintOptions& options);
    /// Prints the selected document's pages firstPage..lastPage, cut to the pages it has, as one job.
    bool printDocument(const QString& printerName, int firstPage, int lastPage, int optionsId);
    /// The id of the document at the 1-based index among those loaded, or 0.
    int documentId(int index) const;
    bool removeDocument(int documentId);

private:
    QtClock m_clock;
    NetworkPdfSender m_network{m_clock};
    std::vector<std::pair<int, std::unique_ptr<LoadedPdf>>> m_documents;
    int m_selectedId = 0;
    int m_nextDocumentId = 1;
    std::map<int, PdfPrintOptions> m_printOptions;
    int m_nextOptionsId = 1;
};
