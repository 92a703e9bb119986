// A PDF file the module has checked and keeps open until the document is released.
#pragma once

#include <QFile>
#include <QString>

#include <memory>

class LoadedPdf {
public:
    /// Null when the file cannot be opened, is no PDF that can be read, needs another password,
    /// or has no pages.
    static std::unique_ptr<LoadedPdf> load(const QString& path, const QString& password);

    int pageCount() const { return m_pageCount; }
    /// The file as it was checked, still open; printing sends these bytes.
    QFile& file() { return *m_file; }

private:
    LoadedPdf(std::unique_ptr<QFile> file, int pageCount);

    std::unique_ptr<QFile> m_file;
    int m_pageCount;
};
