// Documents and print options of one library instance.
#include "platform/pdfhandler/PdfHandlerInstance.h"

#include "platform/network/PrinterUri.h"

#include <algorithm>

namespace {
// Callers ask for new options for every job and never release them; the recent ones are enough.
constexpr std::size_t keptPrintOptions = 64;
} // namespace

bool PdfHandlerInstance::loadFromFile(const QString& path, const QString& password)
{
    // Each successful load gets a new id and becomes the selected document. Earlier documents stay
    // loaded until removed.
    std::unique_ptr<LoadedPdf> document = LoadedPdf::load(path, password);
    if (!document)
        return false;
    m_selectedId = m_nextDocumentId++;
    m_documents.emplace_back(m_selectedId, std::move(document));
    return true;
}

int PdfHandlerInstance::addPrintOptions(const PdfPrintOptions& options)
{
    // The map is ordered by id, so begin() is the oldest entry. After 64 ids exist, creating id 65
    // drops id 1, and a later print with id 1 fails.
    const int id = m_nextOptionsId++;
    m_printOptions.emplace(id, options);
    if (m_printOptions.size() > keptPrintOptions)
        m_printOptions.erase(m_printOptions.begin());
    return id;
}

bool PdfHandlerInstance::printDocument(const QString& printerName, int firstPage, int lastPage, int optionsId)
{
    // Found by id with a linear search; when m_selectedId is 0, nothing matches.
    const auto selected = std::find_if(m_documents.begin(), m_documents.end(),
                                       [this](const auto& entry) { return entry.first == m_selectedId; });
    const auto options = m_printOptions.find(optionsId);
    if (selected == m_documents.end() || options == m_printOptions.end())
        return false;
    LoadedPdf& document = *selected->second;
    // The range is cut to the document: 0..999 on a 12-page file prints 1..12. Asking for 20..25
    // on 12 pages gives first 20 > last 12, so nothing is sent.
    const int first = std::max(firstPage, 1);
    const int last = std::min(lastPage, document.pageCount());
    if (first > last)
        return false;
    const PdfPrintOptions& chosen = options->second;
    // A printer name that looks like a URI goes straight over the network; the error text is
    // dropped because the C interface returns only 0 or 1.
    if (PrinterUri::looksLikeUri(printerName)) {
        // The printer has no queue and no filters: it fits the pages itself where it can.
        QString error;
        return m_network.send(printerName, document.file(), chosen.title,
                              IppPageOptions{first, last, chosen.fitToPaper}, error);
    }
    return CupsPdfJob::send(printerName, document.file(), first, last, chosen);
}

int PdfHandlerInstance::documentId(int index) const
{
    // The index is 1-based and follows load order; removing a document moves later ones down by
    // one.
    if (index < 1 || static_cast<std::size_t>(index) > m_documents.size())
        return 0;
    return m_documents[static_cast<std::size_t>(index) - 1].first;
}

bool PdfHandlerInstance::removeDocument(int documentId)
{
    const auto found = std::find_if(m_documents.begin(), m_documents.end(),
                                    [documentId](const auto& entry) { return entry.first == documentId; });
    if (found == m_documents.end())
        return false;
    m_documents.erase(found);
    // Removing the selected document selects the most recently loaded one left, or 0 when none is
    // left; printDocument then fails until another load.
    if (m_selectedId == documentId)
        m_selectedId = m_documents.empty() ? 0 : m_documents.back().first;
    return true;
}
