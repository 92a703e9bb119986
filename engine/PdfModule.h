// The run-time PDF library: loaded once at start-up from startDirectory, kept until the process ends.
#pragma once

#include "platform/PdfLibrary.h"

#include <memory>

class Kernel;
class PdfLibraryLoader;

class PdfModule {
public:
    enum class State { NotLoaded, Ready, Unavailable };

    /// The module file's name in startDirectory.
    static constexpr auto fileName = "pdfhandler.bin";

    PdfModule(Kernel& kernel, PdfLibraryLoader& loader);

    /// Loads the library unless direct PDF printing is off; sets and returns pdfModuleReady.
    /// Only the first call decides: a module found missing or unusable, or skipped because direct
    /// printing was off, stays unavailable for the whole run, and each failure is reported once.
    bool InitPdfModule();

    State state() const { return m_state; }
    /// The loaded library with its instance; null unless ready.
    PdfLibrary* library() const { return m_pdfLibrary.get(); }

private:
    bool fail(const QString& message);

    Kernel& m_kernel;
    PdfLibraryLoader& m_loader;
    std::unique_ptr<PdfLibrary> m_pdfLibrary;
    State m_state = State::NotLoaded;
};
