/*
 * Imitates the library's numeric results, 1 for success and 0 for failure. Loads add documents
 * with ids from 100 upward, option sets are numbered from 1 in creation order, and each print call
 * records a job against the newest loaded document and the chosen option set's title.
 */
#include "tests/fakes/FakePdfLibrary.h"

#include <algorithm>

int FakePdfLibrary::loadFromFile(const QString& fileName, const QString& password)
{
    m_loads.append({fileName, password});
    // A refused file still appears in loads() but adds no document.
    if (m_refused.contains(fileName))
        return 0;
    m_documents.emplace_back(m_nextDocumentId++, fileName);
    return 1;
}

int FakePdfLibrary::printOptions(int pageScaling, int autoRotateCenter, const QString& title)
{
    m_options.push_back({pageScaling, autoRotateCenter, title});
    return static_cast<int>(m_options.size());
}

int FakePdfLibrary::printDocument(const QString& printerName, int firstPage, int lastPage, int optionsId)
{
    // Option ids are 1-based positions in m_options; 0 or one past the end leaves the job title
    // empty and the call fails.
    const bool known = optionsId >= 1 && optionsId <= static_cast<int>(m_options.size());
    const QString title = known ? m_options[static_cast<std::size_t>(optionsId) - 1].title : QString();
    const QString document = m_documents.empty() ? QString() : m_documents.back().second;
    m_jobs.push_back({printerName, firstPage, lastPage, title, document});
    // Jobs count from 1 including failed ones, so failPrintCall(2) makes the second print call
    // return 0 whatever its arguments.
    const bool fails = static_cast<int>(m_jobs.size()) == m_failingPrintCall;
    return known && !document.isEmpty() && !fails ? 1 : 0;
}

int FakePdfLibrary::getDocumentId(int index)
{
    // The index is a 1-based position in load order, not an id: after two loads, index 2 gives
    // 101.
    if (index < 1 || index > static_cast<int>(m_documents.size()))
        return 0;
    return m_documents[static_cast<std::size_t>(index) - 1].first;
}

int FakePdfLibrary::removeDocument(int documentId)
{
    const auto found = std::find_if(m_documents.begin(), m_documents.end(),
                                    [documentId](const auto& document) { return document.first == documentId; });
    if (found == m_documents.end())
        return 0;
    m_documents.erase(found);
    return 1;
}

QStringList FakePdfLibrary::loadedDocuments() const
{
    QStringList paths;
    for (const auto& document : m_documents)
        paths.append(document.second);
    return paths;
}
