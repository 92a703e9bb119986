// The C interface of the run-time PDF module (pdfhandler.bin), shared by the module and its loader.
#pragma once

#include <cstdint>

// Texts are NUL-terminated UTF-16. Every call but DPLCreateLibrary takes the library instance first.
extern "C" {

/// A new library instance (positive), or 0.
__attribute__((visibility("default"))) int32_t DPLCreateLibrary();

/// Loads a PDF file and selects it: 1 on success, 0 when it is missing, damaged, not a PDF or
/// needs a password other than the one given.
__attribute__((visibility("default"))) int32_t DPLLoadFromFile(int32_t instance, const char16_t* fileName,
                                                               const char16_t* password);

/// Print options for DPLPrintDocument: pageScaling 1 fits each page to the paper, autoRotateCenter 1
/// turns and centres pages to suit the paper; the title names the job. Returns an options id, or 0.
__attribute__((visibility("default"))) int32_t DPLPrintOptions(int32_t instance, int32_t pageScaling,
                                                               int32_t autoRotateCenter, const char16_t* title);

/// Prints pages firstPage..lastPage of the selected document as one job on the named printer.
/// Pages past the end of the document are left out. 0 on failure, non-zero on success.
__attribute__((visibility("default"))) int32_t DPLPrintDocument(int32_t instance, const char16_t* printerName,
                                                                int32_t firstPage, int32_t lastPage,
                                                                int32_t optionsId);

/// The id of the loaded document at index (1 = the first still loaded), or 0.
__attribute__((visibility("default"))) int32_t DPLGetDocumentID(int32_t instance, int32_t index);

/// Releases a loaded document: 1 when it was loaded, 0 otherwise.
__attribute__((visibility("default"))) int32_t DPLRemoveDocument(int32_t instance, int32_t documentId);
}
