#include "platform/linux/LinuxFileSystem.h"

#include "platform/linux/FdPrintFile.h"
#include "platform/linux/LocalWriters.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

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

void syncDirectoryOf(const QByteArray& path)
{
    const Descriptor directory(::open(QFile::encodeName(QFileInfo(QFile::decodeName(path)).absolutePath()).constData(),
                                      O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (directory.get() >= 0)
        fsync(directory.get());
}

/// The move across file systems: the target is created, never replaced, and holds the whole file
/// on disk before the source goes. Any failure removes the target again and keeps the source.
bool copyThenRemove(const QByteArray& from, const QByteArray& to)
{
    Descriptor source(::open(from.constData(), O_RDONLY | O_CLOEXEC));
    struct stat status {};
    if (source.get() < 0 || fstat(source.get(), &status) != 0 || !S_ISREG(status.st_mode))
        return false;
    Descriptor target(::open(to.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, S_IRUSR | S_IWUSR));
    if (target.get() < 0)
        return false;
    const timespec times[2] = {status.st_atim, status.st_mtim};
    bool copied = copyContents(source.get(), target.get()) && fchmod(target.get(), status.st_mode & 07777) == 0 &&
                  futimens(target.get(), times) == 0 && fsync(target.get()) == 0;
    copied = target.close() && copied;
    if (!copied || ::unlink(from.constData()) != 0) {
        ::unlink(to.constData());
        return false;
    }
    syncDirectoryOf(to);
    return true;
}

} // namespace

LinuxFileSystem::LinuxFileSystem(Leases leases) : m_leases(leases)
{
    // Someone opening the file for writing during our lease would send SIGIO, whose default ends
    // the process. The lease is given back at once, so the notice is of no use to us.
    struct sigaction current {};
    if (sigaction(SIGIO, nullptr, &current) == 0 && current.sa_handler == SIG_DFL)
        std::signal(SIGIO, SIG_IGN);
}

std::unique_ptr<OpenPrintFile> LinuxFileSystem::openComplete(const QString& path)
{
    const QByteArray native = QFile::encodeName(path);
    // Non-blocking, so that a FIFO in a print folder cannot hang the cycle.
    Descriptor fd(::open(native.constData(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
    struct stat status {};
    if (fd.get() < 0 || fstat(fd.get(), &status) != 0 || !S_ISREG(status.st_mode) || !writePermitted(native, status))
        return nullptr;
    fcntl(fd.get(), F_SETFL, fcntl(fd.get(), F_GETFL) & ~O_NONBLOCK);

    const LeaseAnswer lease = m_leases == Leases::Never ? LeaseAnswer::NotGranted : askForReadLease(fd.get());
    if (lease == LeaseAnswer::Writer)
        return nullptr;
    if (lease == LeaseAnswer::NotGranted && !steadyWithoutLocalWriters(path, status))
        return nullptr;
    return std::make_unique<FdPrintFile>(fd.release());
}

bool LinuxFileSystem::steadyWithoutLocalWriters(const QString& path, const struct stat& status)
{
    const Look now{status.st_size, status.st_mtim};
    const auto previous = m_previousLooks.constFind(path);
    const bool steady = previous != m_previousLooks.cend() && previous->size == now.size &&
                        previous->modified.tv_sec == now.modified.tv_sec &&
                        previous->modified.tv_nsec == now.modified.tv_nsec;
    m_previousLooks.insert(path, now);
    return steady && !anyLocalProcessWrites(status.st_dev, status.st_ino);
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
            moved = copyThenRemove(source, target);
        }
    } else if (!moved && errno == EXDEV) {
        moved = copyThenRemove(source, target);
    }
    if (moved)
        m_previousLooks.remove(from);
    return moved;
}

bool LinuxFileSystem::removeFile(const QString& path)
{
    const bool removed = ::unlink(QFile::encodeName(path).constData()) == 0;
    if (removed)
        m_previousLooks.remove(path);
    return removed;
}
