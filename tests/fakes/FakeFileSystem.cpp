/*
 * Serves files from an in-memory map. openComplete hands out a reader over the entry's content,
 * taken by value so later changes to the entry do not reach it. moveFile and removeFile can be
 * made to fail a set number of times. A shared counter tracks open readers, so tests can see
 * whether every handle was closed.
 */
#include "tests/fakes/FakeFileSystem.h"

#include <algorithm>
#include <cstring>

namespace {

class FakeOpenPrintFile : public OpenPrintFile {
public:
    FakeOpenPrintFile(const FakeFileSystem::Entry& entry, std::shared_ptr<int> openHandles)
        : m_content(entry.content), m_readFails(entry.readFails), m_openHandles(std::move(openHandles))
    {
        ++*m_openHandles;
    }
    ~FakeOpenPrintFile() override { --*m_openHandles; }

    qint64 read(char* data, qint64 size) override
    {
        if (m_readFails)
            return -1;
        // Reading past the end returns 0: with 4 bytes of content and position 4, count is
        // min(size, 0).
        const qint64 count = std::min<qint64>(size, m_content.size() - m_position);
        std::memcpy(data, m_content.constData() + m_position, static_cast<size_t>(count));
        m_position += count;
        return count;
    }
    bool seekToStart() override
    {
        m_position = 0;
        return true;
    }

private:
    QByteArray m_content;
    bool m_readFails;
    qint64 m_position = 0;
    std::shared_ptr<int> m_openHandles;
};

} // namespace

FileSystem::EntryKind FakeFileSystem::entryKind(const QString& path, const QString&) const
{
    const auto found = m_entries.constFind(path);
    if (found == m_entries.cend())
        return EntryKind::Missing;
    if (found->refusedLink)
        return EntryKind::RefusedLink;
    return found->directory ? EntryKind::Folder : EntryKind::File;
}

std::unique_ptr<OpenPrintFile> FakeFileSystem::openComplete(const QString& path)
{
    ++m_openCount;
    const auto found = m_entries.constFind(path);
    // Each refusal gives null, but m_openCount has already counted the attempt.
    if (found == m_entries.cend() || found->directory || found->readOnly || found->beingWritten || found->refusedLink)
        return nullptr;
    return std::make_unique<FakeOpenPrintFile>(*found, m_openHandles);
}

bool FakeFileSystem::consumeFailure(int& failing)
{
    // 0 means no failure. A positive count is used up one per call, and a negative one fails every
    // call without changing.
    if (failing == 0)
        return false;
    if (failing > 0)
        --failing;
    return true;
}

bool FakeFileSystem::moveFile(const QString& from, const QString& to)
{
    ++m_moveAttempts;
    if (consumeFailure(failingMoves) || !m_entries.contains(from) || m_entries.contains(to))
        return false;
    // A move never overwrites, so moving onto an existing path fails.
    m_entries.insert(to, m_entries.take(from));
    return true;
}

bool FakeFileSystem::removeFile(const QString& path)
{
    ++m_removeAttempts;
    if (consumeFailure(failingRemoves))
        return false;
    return m_entries.remove(path) > 0;
}

FakeFileSystem::Entry& FakeFileSystem::addFile(const QString& path, const QByteArray& content)
{
    Entry& added = m_entries[path];
    // Resetting the entry clears any flags left by an earlier file at the same path.
    added = Entry{};
    added.content = content;
    return added;
}

void FakeFileSystem::addDirectory(const QString& path)
{
    m_entries[path] = Entry{};
    m_entries[path].directory = true;
}
