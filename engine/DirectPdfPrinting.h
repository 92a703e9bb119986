// Prints a PDF file through the run-time PDF library: one job per copy on the configured printer.
#pragma once

#include <QString>

class C_Kernel;
class PdfModule;

class DirectPdfPrinting {
public:
    /// Pages a job asks for; a longer document is cut off after them.
    static constexpr int firstPage = 1;
    static constexpr int lastPage = 999;

    DirectPdfPrinting(C_Kernel& kernel, PdfModule& module);

    /// Loads the file with an empty password and prints it once per copy (at least once) on the
    /// printer named printerName, titled "Trelvo " + fileName. Stops at the first failed copy.
    /// False with kernelMessage set when the file does not load or a copy fails; the module must be
    /// ready.
    bool print(const QString& path, const QString& fileName, const QString& printerName, int copies);

private:
    C_Kernel& m_kernel;
    PdfModule& m_module;
};
