// PDF files made for a test: multi-page documents, password-protected and damaged copies.
#pragma once

#include <QPageLayout>
#include <QPageSize>
#include <QString>

class TestPdf {
public:
    /// Writes a document whose pages show their number and a frame along the page edge.
    static bool write(const QString& path, int pageCount, const QPageSize& pageSize = QPageSize(QPageSize::A4),
                      QPageLayout::Orientation orientation = QPageLayout::Portrait);
    /// Copies source to target encrypted (AES-256); an empty userPassword opens without a prompt.
    static bool encrypt(const QString& source, const QString& target, const QString& userPassword);
    /// Keeps only the first part of the file, as from a copy broken off.
    static bool truncate(const QString& path, double keptFraction);
};
