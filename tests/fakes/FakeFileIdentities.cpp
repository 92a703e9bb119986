// Each created file gets the next inode and a time of its own.
#include "tests/fakes/FakeFileIdentities.h"

// Identities set by create take precedence. Otherwise, with everyPathIsAFile, an unforgotten path
// gets one derived from its hash, with the low bit set so the inode is never 0.
std::optional<FileIdentity> FakeFileIdentities::identify(const QString& path) const
{
    const auto file = m_files.constFind(path);
    if (file != m_files.cend())
        return *file;
    if (everyPathIsAFile && !m_forgotten.contains(path))
        return FileIdentity{path, 2049, qHash(path) | 1, 100, 1};
    return std::nullopt;
}

void FakeFileIdentities::forget(const QString& path)
{
    m_files.remove(path);
    // Recording the path also stops everyPathIsAFile from naming it.
    m_forgotten.append(path);
}

void FakeFileIdentities::create(const QString& path, qint64 size)
{
    const quint64 inode = m_nextInode++;
    m_files.insert(path, FileIdentity{path, 2049, inode, size, qint64(inode) * 1000});
    // Creating the path again makes it identifiable again.
    m_forgotten.removeAll(path);
}
