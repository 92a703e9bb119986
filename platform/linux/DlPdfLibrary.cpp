// Calls into the loaded PDF module, passing texts as NUL-terminated UTF-16.
#include "platform/linux/DlPdfLibrary.h"

namespace {
// The pointer aims into the text's own NUL-terminated UTF-16 buffer, so it is valid only while
// that QString lives unchanged; every caller below uses it within the one call expression.
const char16_t* utf16(const QString& text)
{
    return reinterpret_cast<const char16_t*>(text.utf16());
}
} // namespace

// Every call passes this instance, which the loader builds only after all six functions resolved
// and DPLCreateLibrary returned a positive value.
DlPdfLibrary::DlPdfLibrary(const Functions& functions, int32_t instance)
    : m_functions(functions), m_instance(instance)
{
}

int DlPdfLibrary::loadFromFile(const QString& fileName, const QString& password)
{
    return m_functions.loadFromFile(m_instance, utf16(fileName), utf16(password));
}

int DlPdfLibrary::printOptions(int pageScaling, int autoRotateCenter, const QString& title)
{
    return m_functions.printOptions(m_instance, pageScaling, autoRotateCenter, utf16(title));
}

int DlPdfLibrary::printDocument(const QString& printerName, int firstPage, int lastPage, int optionsId)
{
    return m_functions.printDocument(m_instance, utf16(printerName), firstPage, lastPage, optionsId);
}

int DlPdfLibrary::getDocumentId(int index)
{
    return m_functions.getDocumentId(m_instance, index);
}

int DlPdfLibrary::removeDocument(int documentId)
{
    return m_functions.removeDocument(m_instance, documentId);
}
