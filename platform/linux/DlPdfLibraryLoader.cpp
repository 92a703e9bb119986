// dlopen, resolve the six functions, create the instance; any miss unloads the file again.
#include "platform/linux/DlPdfLibraryLoader.h"

#include "platform/linux/DlPdfLibrary.h"

#include <QFile>

#include <dlfcn.h>

namespace {

template <typename Function>
bool resolve(void* handle, const char* name, Function& function)
{
    function = reinterpret_cast<Function>(dlsym(handle, name));
    return function != nullptr;
}

bool resolveAll(void* handle, DlPdfLibrary::Functions& functions)
{
    return resolve(handle, "DPLCreateLibrary", functions.createLibrary) &&
           resolve(handle, "DPLLoadFromFile", functions.loadFromFile) &&
           resolve(handle, "DPLPrintOptions", functions.printOptions) &&
           resolve(handle, "DPLPrintDocument", functions.printDocument) &&
           resolve(handle, "DPLGetDocumentID", functions.getDocumentId) &&
           resolve(handle, "DPLRemoveDocument", functions.removeDocument);
}

} // namespace

std::unique_ptr<PdfLibrary> DlPdfLibraryLoader::load(const QString& path)
{
    // RTLD_NOW: a module with unresolvable dependencies fails here, not in the middle of a job.
    void* handle = dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_LOCAL);
    if (!handle)
        return nullptr;
    DlPdfLibrary::Functions functions;
    const int32_t instance = resolveAll(handle, functions) ? functions.createLibrary() : 0;
    if (instance <= 0) {
        dlclose(handle);
        return nullptr;
    }
    // The library stays loaded until the process ends, as the documents it keeps live in it.
    return std::make_unique<DlPdfLibrary>(functions, instance);
}
