// Direct PDF printing: load, print each copy as its own job, always release the document.
#include "engine/DirectPdfPrinting.h"

#include "engine/PdfModule.h"

namespace {
constexpr int fitToPaper = 1;
constexpr int autoRotateAndCentre = 1;
} // namespace

DirectPdfPrinting::DirectPdfPrinting(PdfModule& module) : m_module(module) {}

bool DirectPdfPrinting::print(const PrintWayJob& job, QString& message)
{
    PdfLibrary* library = m_module.library();
    // A missing library and a load result other than 1 both fail with the same message.
    if (!library || library->loadFromFile(job.path, QString()) != 1) {
        message = QStringLiteral("ERROR PDF-file couldn't be loaded");
        return false;
    }
    const int options =
        library->printOptions(fitToPaper, autoRotateAndCentre, QStringLiteral("Trelvo ") + job.fileName);
    bool failed = false;
    int copies = job.copies;
    // A do-while, so copies of 0 or less still print once; copies 3 calls printDocument three
    // times.
    do {
        if (library->printDocument(job.printerName, firstPage, lastPage, options) == 0) {
            message = QStringLiteral("ERROR PDF-printout failed");
            failed = true;
            // Setting copies to 0 ends the loop after the failed copy.
            copies = 0;
        }
        --copies;
    } while (copies > 0);
    // Reached after a failure as well, since a failure only ends the loop.
    library->removeDocument(library->getDocumentId(1));
    return !failed;
}
