// InitPdfModule: the module file must exist and load with all its functions and an instance.
#include "engine/PdfModule.h"

#include "core/Kernel.h"
#include "core/KernelMessage.h"
#include "platform/PdfLibraryLoader.h"

#include <QFileInfo>

// The module holds references to the kernel and the loader, so both must outlive it.
PdfModule::PdfModule(Kernel& kernel, PdfLibraryLoader& loader) : m_kernel(kernel), m_loader(loader) {}

// Only the first call loads anything. With direct PDF printing off, the module is marked
// unavailable without a report and pdfModuleReady is returned unchanged. Otherwise the file is
// looked up as startDirectory plus fileName, then loaded.
bool PdfModule::InitPdfModule()
{
    if (m_state != State::NotLoaded)
        return m_kernel.pdfModuleReady;
    if (!m_kernel.directPdfPrinting) {
        m_state = State::Unavailable;
        return m_kernel.pdfModuleReady;
    }
    const QString path = m_kernel.startDirectory + QLatin1StringView(fileName);
    if (!QFileInfo(path).isFile())
        return fail(QStringLiteral("ERROR DLL %1 couldn't be found").arg(path));
    m_pdfLibrary = m_loader.load(path);
    if (!m_pdfLibrary)
        return fail(QStringLiteral("ERROR PDF module couldn't be initialized"));
    m_state = State::Ready;
    m_kernel.pdfModuleReady = true;
    return true;
}

// Every failure ends here. The module stays unavailable and the ready flag is cleared. The kernel
// message gets the text capped by capKernelMessage, while the report gets it whole.
bool PdfModule::fail(const QString& message)
{
    m_state = State::Unavailable;
    m_kernel.pdfModuleReady = false;
    m_kernel.kernelMessage = capKernelMessage(message);
    m_kernel.report(message);
    return false;
}
