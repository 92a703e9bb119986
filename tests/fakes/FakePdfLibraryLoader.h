// Loader of the fake PDF library: succeeds or fails on demand and keeps sight of what it handed out.
#pragma once

#include "platform/PdfLibraryLoader.h"
#include "tests/fakes/FakePdfLibrary.h"

#include <QStringList>

class FakePdfLibraryLoader : public PdfLibraryLoader {
public:
    std::unique_ptr<PdfLibrary> load(const QString& path) override
    {
        m_paths.append(path);
        if (!m_succeeds)
            return nullptr;
        auto library = std::make_unique<FakePdfLibrary>();
        m_library = library.get();
        return library;
    }

    /// Loading fails, as for a file that is no library or lacks a function.
    void setSucceeds(bool succeeds) { m_succeeds = succeeds; }
    /// Every path a load was asked for.
    const QStringList& paths() const { return m_paths; }
    /// The library handed out last; owned by whoever loaded it.
    FakePdfLibrary* library() const { return m_library; }

private:
    bool m_succeeds = true;
    QStringList m_paths;
    FakePdfLibrary* m_library = nullptr;
};
