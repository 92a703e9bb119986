// Every write gives the file a new stamp, as a file server's modification time would.
#include "tests/fakes/FakeClaimFiles.h"

// Content and onDisk start equal, so a freshly created file survives a powerCut whole. readOnly is
// checked before existence, so a read-only share reports Failed even for a taken path.
ClaimFiles::Create FakeClaimFiles::createExclusive(const QString& path, const QByteArray& content)
{
    if (readOnly)
        return Create::Failed;
    if (m_files.contains(path))
        return Create::Exists;
    m_files.insert(path, File{content, m_nextStamp++, content});
    return Create::Created;
}

// Appending to a missing file fails instead of creating it. Only a Synced append moves onDisk
// forward; an unsynced one is lost at the next powerCut, although its stamp has already changed.
bool FakeClaimFiles::append(const QString& path, const QByteArray& bytes, WriteDurability durability)
{
    if (readOnly || !m_files.contains(path))
        return false;
    File& file = m_files[path];
    file.content += bytes;
    file.stamp = m_nextStamp++;
    if (durability == WriteDurability::Synced)
        file.onDisk = file.content;
    return true;
}

// Rolls each file back to its last synced content; stamps and the set of paths stay as they are.
void FakeClaimFiles::powerCut()
{
    for (File& file : m_files)
        file.content = file.onDisk;
}

std::optional<QByteArray> FakeClaimFiles::read(const QString& path) const
{
    const auto file = m_files.constFind(path);
    if (file == m_files.cend())
        return std::nullopt;
    return file->content;
}

bool FakeClaimFiles::moveNoReplace(const QString& from, const QString& to)
{
    if (readOnly || !m_files.contains(from) || m_files.contains(to))
        return false;
    // take moves the whole record, stamp and synced content included, so a rename does not count
    // as a write.
    m_files.insert(to, m_files.take(from));
    return true;
}

bool FakeClaimFiles::remove(const QString& path)
{
    if (readOnly)
        return false;
    // Removing an absent path still reports success.
    m_files.remove(path);
    return true;
}

bool FakeClaimFiles::touch(const QString& path)
{
    if (readOnly)
        return false;
    // operator[] inserts an empty file when path is absent, so touching a missing claim brings it
    // into being with a fresh stamp.
    m_files[path].stamp = m_nextStamp++;
    return true;
}

std::optional<qint64> FakeClaimFiles::stamp(const QString& path) const
{
    const auto file = m_files.constFind(path);
    if (file == m_files.cend())
        return std::nullopt;
    return file->stamp;
}

QStringList FakeClaimFiles::list(const QString& folder) const
{
    QStringList names;
    // Only direct children are listed: with folder "claims", the path "claims/a" yields "a", while
    // "claims/x/b" is left out.
    const QString prefix = folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
    for (auto it = m_files.cbegin(); it != m_files.cend(); ++it) {
        if (it.key().startsWith(prefix) && !it.key().mid(prefix.size()).contains(QLatin1Char('/')))
            names.append(it.key().mid(prefix.size()));
    }
    return names;
}
