// The module's C entry points: instances by id, UTF-16 texts in, integers out, no exception escapes.
#include "platform/pdfhandler/PdfHandlerApi.h"
#include "platform/pdfhandler/PdfHandlerInstance.h"

#include <poppler-qt6.h>

#include <map>

namespace {

std::map<int32_t, PdfHandlerInstance>& instances()
{
    // The map is created on first use. Its nodes do not move when others are added, so pointers
    // from findInstance stay valid.
    static std::map<int32_t, PdfHandlerInstance> all;
    return all;
}

PdfHandlerInstance* findInstance(int32_t instance)
{
    const auto found = instances().find(instance);
    return found == instances().end() ? nullptr : &found->second;
}

QString fromUtf16(const char16_t* text)
{
    // A null pointer from the caller becomes a null QString, not a crash.
    return text ? QString::fromUtf16(text) : QString();
}

// Runs call on the instance; 0 for an unknown instance or any failure inside.
template <typename Call>
int32_t onInstance(int32_t instance, Call call) noexcept
{
    // Exceptions must not cross the C boundary, so any exception ends as 0, the same value as an
    // unknown instance.
    try {
        PdfHandlerInstance* found = findInstance(instance);
        return found ? call(*found) : 0;
    } catch (...) {
        return 0;
    }
}

} // namespace

int32_t DPLCreateLibrary()
{
    try {
        // Damaged files are expected input; poppler's complaints about them are not for the terminal.
        Poppler::setDebugErrorFunction([](const QString&, const QVariant&) {}, QVariant());
        // Ids are one more than the highest so far, e.g. 4 after 1, 2 and 3. No call here removes
        // instances, so ids are never reused.
        const int32_t id = instances().empty() ? 1 : instances().rbegin()->first + 1;
        instances().try_emplace(id);
        return id;
    } catch (...) {
        return 0;
    }
}

int32_t DPLLoadFromFile(int32_t instance, const char16_t* fileName, const char16_t* password)
{
    return onInstance(instance, [&](PdfHandlerInstance& library) {
        return library.loadFromFile(fromUtf16(fileName), fromUtf16(password)) ? 1 : 0;
    });
}

int32_t DPLPrintOptions(int32_t instance, int32_t pageScaling, int32_t autoRotateCenter, const char16_t* title)
{
    return onInstance(instance, [&](PdfHandlerInstance& library) {
        // Only the value 1 turns an option on; 0, 2 or any other value leaves it off.
        return library.addPrintOptions({pageScaling == 1, autoRotateCenter == 1, fromUtf16(title)});
    });
}

int32_t DPLPrintDocument(int32_t instance, const char16_t* printerName, int32_t firstPage, int32_t lastPage,
                         int32_t optionsId)
{
    return onInstance(instance, [&](PdfHandlerInstance& library) {
        return library.printDocument(fromUtf16(printerName), firstPage, lastPage, optionsId) ? 1 : 0;
    });
}

int32_t DPLGetDocumentID(int32_t instance, int32_t index)
{
    return onInstance(instance, [&](PdfHandlerInstance& library) { return library.documentId(index); });
}

int32_t DPLRemoveDocument(int32_t instance, int32_t documentId)
{
    return onInstance(instance, [&](PdfHandlerInstance& library) { return library.removeDocument(documentId) ? 1 : 0; });
}
