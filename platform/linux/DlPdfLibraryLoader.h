// Loads the run-time PDF library with dlopen and dlsym.
#pragma once

#include "platform/PdfLibraryLoader.h"

class DlPdfLibraryLoader : public PdfLibraryLoader {
public:
    std::unique_ptr<PdfLibrary> load(const QString& path) override;
};
