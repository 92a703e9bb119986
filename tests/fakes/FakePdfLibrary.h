// PDF library in memory: documents by path, print options and every print job asked for.
#pragma once

#include "platform/PdfLibrary.h"

#include <QList>
#include <QSet>
#include <QStringList>

#include <map>
#include <utility>
#include <vector>

class FakePdfLibrary : public PdfLibrary {
public:
    struct Options {
        int pageScaling;
        int autoRotateCenter;
        QString title;
    };
    struct Job {
        QString printerName;
        int firstPage;
        int lastPage;
        QString title;
        QString document;
    };

    int loadFromFile(const QString& fileName, const QString& password) override;
    int printOptions(int pageScaling, int autoRotateCenter, const QString& title) override;
    int printDocument(const QString& printerName, int firstPage, int lastPage, int optionsId) override;
    int getDocumentId(int index) override;
    int removeDocument(int documentId) override;

    /// Loading this file fails, as for a damaged or password-protected one.
    void refuse(const QString& path) { m_refused.insert(path); }
    /// The n-th print call of the run (1-based) fails.
    void failPrintCall(int n) { m_failingPrintCall = n; }

    /// Every load asked for: file name and password.
    const QList<std::pair<QString, QString>>& loads() const { return m_loads; }
    const std::vector<Options>& options() const { return m_options; }
    /// Every print call, also failed ones.
    const std::vector<Job>& jobs() const { return m_jobs; }
    /// Paths of the documents still loaded.
    QStringList loadedDocuments() const;

private:
    QSet<QString> m_refused;
    int m_failingPrintCall = 0;
    QList<std::pair<QString, QString>> m_loads;
    std::vector<Options> m_options;
    std::vector<Job> m_jobs;
    std::vector<std::pair<int, QString>> m_documents;
    int m_nextDocumentId = 100;
};
