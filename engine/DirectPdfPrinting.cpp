// Direct PDF printing: load, print each copy as its own job, always release the document.
#include "engine/DirectPdfPrinting.h"

#include "engine/Kernel.h"
#include "engine/PdfModule.h"

namespace {
constexpr int fitToPaper = 1;
constexpr int autoRotateAndCentre = 1;
} // namespace

DirectPdfPrinting::DirectPdfPrinting(C_Kernel& kernel, PdfModule& module) : m_kernel(kernel), m_module(module) {}

bool DirectPdfPrinting::print(const QString& path, const QString& fileName, const QString& printerName, int copies)
{
    PdfLibrary* library = m_module.library();
    if (!library || library->loadFromFile(path, QString()) != 1) {
        m_kernel.kernelMessage = QStringLiteral("ERROR PDF-file couldn't be loaded");
        return false;
    }
    const int options = library->printOptions(fitToPaper, autoRotateAndCentre, QStringLiteral("Trelvo ") + fileName);
    bool failed = false;
    do {
        if (library->printDocument(printerName, firstPage, lastPage, options) == 0) {
            m_kernel.kernelMessage = QStringLiteral("ERROR PDF-printout failed");
            failed = true;
            copies = 0;
        }
        --copies;
    } while (copies > 0);
    library->removeDocument(library->getDocumentId(1));
    return !failed;
}
