// Port: the run-time PDF library with its one instance, as the direct PDF printing calls it.
#pragma once

#include <QString>

class PdfLibrary {
public:
    virtual ~PdfLibrary() = default;

    /// 1 when the document was loaded and selected.
    virtual int loadFromFile(const QString& fileName, const QString& password) = 0;
    /// pageScaling 1 fits pages to the paper; autoRotateCenter 1 turns and centres them. An options id.
    virtual int printOptions(int pageScaling, int autoRotateCenter, const QString& title) = 0;
    /// Prints the selected document's pages as one job: 0 on failure, non-zero on success.
    virtual int printDocument(const QString& printerName, int firstPage, int lastPage, int optionsId) = 0;
    /// The id of the loaded document at index (1 = the first).
    virtual int getDocumentId(int index) = 0;
    /// Releases that document.
    virtual int removeDocument(int documentId) = 0;
};
