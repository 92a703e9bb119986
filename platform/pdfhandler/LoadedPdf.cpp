// Checks a PDF with poppler: it must open without a password prompt and have pages.
#include "platform/pdfhandler/LoadedPdf.h"

#include <poppler-qt6.h>

LoadedPdf::LoadedPdf(std::unique_ptr<QFile> file, int pageCount) : m_file(std::move(file)), m_pageCount(pageCount)
{
}

std::unique_ptr<LoadedPdf> LoadedPdf::load(const QString& path, const QString& password)
{
    // The document is read through the file kept open, so a file replaced on disk after the check
    // is not what gets printed.
    auto file = std::make_unique<QFile>(path);
    if (!file->open(QIODevice::ReadOnly))
        return nullptr;
    const QByteArray secret = password.toUtf8();
    int pageCount = 0;
    {
        const std::unique_ptr<Poppler::Document> document = Poppler::Document::load(file.get(), secret, secret);
        // A locked document must not be asked anything else: poppler crashes on it.
        if (!document || document->isLocked())
            return nullptr;
        pageCount = document->numPages();
    }
    if (pageCount < 1)
        return nullptr;
    return std::unique_ptr<LoadedPdf>(new LoadedPdf(std::move(file), pageCount));
}
