// No-follow opens, links that never overwrite, and copies made whole before they take the name.
#include "platform/linux/LinuxFileSystem.h"

#include "platform/linux/FdPrintFile.h"
#include "platform/Clock.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <csignal>
#include <dirent.h>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>

#include <memory>
#include <utility>
#include <vector>

namespace {

enum class LeaseAnswer { NoWriter, Writer, NotGranted };

/// Takes a read lease and gives it back at once: a writer opening the file meanwhile waits only
/// that long.
LeaseAnswer askForReadLease(int fd)
{
    if (fcntl(fd, F_SETLEASE, F_RDLCK) == 0) {
        fcntl(fd, F_SETLEASE, F_UNLCK);
        return LeaseAnswer::NoWriter;
    }
    return errno == EAGAIN ? LeaseAnswer::Writer : LeaseAnswer::NotGranted;
}

bool writePermitted(const QByteArray& path, const struct stat& status)
{
    return (status.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) != 0 && access(path.constData(), W_OK) == 0;
}

class Descriptor {
public:
    explicit Descriptor(int fd) : m_fd(fd) {}
    ~Descriptor()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;

    int get() const { return m_fd; }
    int release() { return std::exchange(m_fd, -1); }
    /// Closes now; false when the close reported an error (a late write error of the file system).
    bool close() { return ::close(release()) == 0; }

private:
    int m_fd;
};

bool writeAll(int fd, const char* data, ssize_t size)
{
    while (size > 0) {
        const ssize_t written = ::write(fd, data, static_cast<size_t>(size));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        data += written;
        size -= written;
    }
    return true;
}

bool copyContents(int from, int to)
{
    std::vector<char> buffer(1 << 20);
    for (;;) {
        const ssize_t got = ::read(from, buffer.data(), buffer.size());
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return false;
        if (got == 0)
            return true;
        if (!writeAll(to, buffer.data(), got))
            return false;
    }
}

QByteArray directoryOf(const QByteArray& path)
{
    return QFile::encodeName(QFileInfo(QFile::decodeName(path)).absolutePath());
}

void syncDirectory(const QByteArray& directoryPath)
{
    const Descriptor directory(::open(directoryPath.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (directory.get() >= 0)
        fsync(directory.get());
}

bool sameLook(const struct stat& first, const struct stat& second)
{
    return first.st_size == second.st_size && first.st_mtim.tv_sec == second.st_mtim.tv_sec &&
           first.st_mtim.tv_nsec == second.st_mtim.tv_nsec;
}

/// Gives the finished copy its name; like the move itself, never over an existing file.
bool placeWithoutReplacing(const QByteArray& temporary, const QByteArray& target)
{
    if (::link(temporary.constData(), target.constData()) == 0)
        return true;
    if (errno == EEXIST)
        return false;
    // A file system without hard links: a rename that cannot replace either.
    return renameat2(AT_FDCWD, temporary.constData(), AT_FDCWD, target.constData(), RENAME_NOREPLACE) == 0;
}

/// The resolved path lies below the resolved directory (both may be reached through links).
bool leadsInto(const QByteArray& path, const QString& directory)
{
    const std::unique_ptr<char, decltype(&std::free)> resolved(realpath(path.constData(), nullptr), &std::free);
    const std::unique_ptr<char, decltype(&std::free)> resolvedDirectory(
        realpath(QFile::encodeName(directory).constData(), nullptr), &std::free);
    if (!resolved || !resolvedDirectory)
        return false;
    QByteArray prefix(resolvedDirectory.get());
    if (!prefix.endsWith('/'))
        prefix += '/';
    return QByteArray(resolved.get()).startsWith(prefix);
}

} // namespace

LinuxFileSystem::LinuxFileSystem(Clock& clock, Leases leases, WriterLookup writers)
    : m_clock(clock), m_leases(leases), m_writers(std::move(writers))
{
    // Someone opening the file for writing during our lease would send SIGIO, whose default ends
    // the process. The lease is given back at once, so the notice is of no use to us.
    struct sigaction current {};
    if (sigaction(SIGIO, nullptr, &current) == 0 && current.sa_handler == SIG_DFL)
        std::signal(SIGIO, SIG_IGN);
}

FileSystem::EntryKind LinuxFileSystem::entryKind(const QString& path, const QString& baseDirectory) const
{
    const QByteArray native = QFile::encodeName(path);
    struct stat entry {};
    if (lstat(native.constData(), &entry) != 0)
        return EntryKind::Missing;
    if (S_ISDIR(entry.st_mode))
        return EntryKind::Folder;
    if (!S_ISLNK(entry.st_mode))
        return EntryKind::File;
    struct stat target {};
    if (stat(native.constData(), &target) != 0 || !S_ISDIR(target.st_mode))
        return EntryKind::RefusedLink;
    // Only someone who may act as us anyway can place a link that takes us elsewhere.
    const bool operatorsLink = entry.st_uid == geteuid() || entry.st_uid == 0;
    return operatorsLink || leadsInto(native, baseDirectory) ? EntryKind::Folder : EntryKind::RefusedLink;
}

QStringList LinuxFileSystem::undecodableNames(const QString& directory) const
{
    QStringList names;
    struct Close {
        void operator()(DIR* dir) const { closedir(dir); }
    };
    const std::unique_ptr<DIR, Close> listing(opendir(QFile::encodeName(directory).constData()));
    if (!listing)
        return names;
    while (const dirent* entry = readdir(listing.get())) {
        const QByteArray name(entry->d_name);
        const QString spelled = QFile::decodeName(name);
        if (QFile::encodeName(spelled) != name)
            names << spelled;
    }
    return names;
}

std::unique_ptr<OpenPrintFile> LinuxFileSystem::openComplete(const QString& path)
{
    const int fd = openCompleteDescriptor(path);
    return fd < 0 ? nullptr : std::make_unique<FdPrintFile>(fd);
}

int LinuxFileSystem::openCompleteDescriptor(const QString& path)
{
    const QByteArray native = QFile::encodeName(path);
    // Non-blocking, so that a FIFO in a print folder cannot hang the cycle; a link is never opened.
    Descriptor fd(::open(native.constData(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK | O_NOFOLLOW));
    struct stat status {};
    if (fd.get() < 0 || fstat(fd.get(), &status) != 0 || !S_ISREG(status.st_mode) || !writePermitted(native, status))
        return -1;
    fcntl(fd.get(), F_SETFL, fcntl(fd.get(), F_GETFL) & ~O_NONBLOCK);

    const LeaseAnswer lease = m_leases == Leases::Never ? LeaseAnswer::NotGranted : askForReadLease(fd.get());
    if (lease == LeaseAnswer::Writer)
        return -1;
    if (lease == LeaseAnswer::NotGranted && !steadyWithoutLocalWriters(path, status))
        return -1;
    return fd.release();
}

bool LinuxFileSystem::steadyWithoutLocalWriters(const QString& path, const struct stat& status)
{
    const qint64 now = m_clock.monotonicMs();
    const auto previous = m_previousLooks.constFind(path);
    const bool unchanged = previous != m_previousLooks.cend() && previous->size == status.st_size &&
                           previous->modified.tv_sec == status.st_mtim.tv_sec &&
                           previous->modified.tv_nsec == status.st_mtim.tv_nsec;
    const qint64 steadySince = unchanged ? previous->steadySinceMs : now;
    m_previousLooks.insert(path, Look{status.st_size, status.st_mtim, steadySince});
    if (!unchanged)
        return false;
    switch (m_writers(status.st_dev, status.st_ino)) {
    case LocalWriters::None:
        return true;
    case LocalWriters::Found:
        return false;
    case LocalWriters::Unknown:
        break;
    }
    return now - steadySince >= unknownWriterSteadyMs;
}

bool LinuxFileSystem::copyCompleteThenRemove(const QString& from, const QString& to)
{
    const Descriptor source(openCompleteDescriptor(from));
    struct stat before {};
    if (source.get() < 0 || fstat(source.get(), &before) != 0)
        return false;
    const QByteArray target = QFile::encodeName(to);
    const QByteArray directory = directoryOf(target);
    // Hidden, so a scan never takes a copy cut short by a crash for a print file.
    QByteArray temporary = directory + "/.trelvo-copy-XXXXXX";
    Descriptor copy(mkostemp(temporary.data(), O_CLOEXEC));
    if (copy.get() < 0)
        return false;
    const timespec times[2] = {before.st_atim, before.st_mtim};
    bool copied = copyContents(source.get(), copy.get()) && fchmod(copy.get(), before.st_mode & 07777) == 0 &&
                  futimens(copy.get(), times) == 0 && fsync(copy.get()) == 0;
    copied = copy.close() && copied;
    // A writer that came back while we copied has made the copy incomplete.
    struct stat after {};
    copied = copied && fstat(source.get(), &after) == 0 && sameLook(before, after) &&
             placeWithoutReplacing(temporary, target);
    ::unlink(temporary.constData());
    if (!copied)
        return false;
    syncDirectory(directory);
    if (::unlink(QFile::encodeName(from).constData()) != 0) {
        ::unlink(target.constData());
        return false;
    }
    return true;
}

bool LinuxFileSystem::exists(const QString& path) const
{
    struct stat status {};
    return lstat(QFile::encodeName(path).constData(), &status) == 0;
}

bool LinuxFileSystem::moveFile(const QString& from, const QString& to)
{
    const QByteArray source = QFile::encodeName(from);
    const QByteArray target = QFile::encodeName(to);
    bool moved = renameat2(AT_FDCWD, source.constData(), AT_FDCWD, target.constData(), RENAME_NOREPLACE) == 0;
    if (!moved && (errno == EINVAL || errno == ENOSYS || errno == EOPNOTSUPP)) {
        // A file system without RENAME_NOREPLACE: a hard link cannot replace anything either.
        if (::link(source.constData(), target.constData()) == 0) {
            moved = ::unlink(source.constData()) == 0;
            if (!moved)
                ::unlink(target.constData());
        } else if (errno != EEXIST) {
            moved = copyCompleteThenRemove(from, to);
        }
    } else if (!moved && errno == EXDEV) {
        moved = copyCompleteThenRemove(from, to);
    }
    if (moved)
        m_previousLooks.remove(from);
    return moved;
}

bool LinuxFileSystem::makeDirectory(const QString& path)
{
    return QDir().mkpath(path);
}

bool LinuxFileSystem::removeFile(const QString& path)
{
    const bool removed = ::unlink(QFile::encodeName(path).constData()) == 0;
    if (removed)
        m_previousLooks.remove(path);
    return removed;
}
