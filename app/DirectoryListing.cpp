// Directory walk over QDirIterator, which streams the entries unsorted.
#include "app/DirectoryListing.h"

#include <QFileInfo>

namespace {
bool isListable(const QString& path)
{
    if (path.isEmpty())
        return false;
    const QFileInfo info(path);
    return info.isDir() && info.isReadable() && info.isExecutable();
}
} // namespace

// The iterator is built even for a path that cannot be listed. m_open then makes next report the
// end at once, so a loop over next needs no isOpen check first; an empty path is never listed.
DirectoryListing::DirectoryListing(const QString& path)
    : m_open(isListable(path)),
      m_entries(path, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)
{
}

bool DirectoryListing::next(QString& name)
{
    if (!m_open || !m_entries.hasNext())
        return false;
    m_entries.next();
    name = m_entries.fileName();
    return true;
}
