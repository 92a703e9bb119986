// Port: loads the run-time PDF library from its module file.
#pragma once

#include "platform/PdfLibrary.h"

#include <memory>

class PdfLibraryLoader {
public:
    virtual ~PdfLibraryLoader() = default;

    /// Loads the module at path, resolves every function and creates one library instance.
    /// Null when any of it fails.
    virtual std::unique_ptr<PdfLibrary> load(const QString& path) = 0;
};
