// POSIX calls for claim files: O_EXCL creation, appends with or without fsync, hard links, utimensat.
#include "platform/linux/LinuxClaimFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QByteArray native(const QString& path)
{
    return QFile::encodeName(path);
}

bool makeParent(const QString& path)
{
    return QDir().mkpath(QFileInfo(path).path());
}

bool writeAll(int fd, const QByteArray& bytes)
{
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t written = ::write(fd, bytes.constData() + done, static_cast<size_t>(bytes.size() - done));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        done += written;
    }
    return true;
}

/// Writes, syncs if asked, then closes.
bool finish(int fd, const QByteArray& bytes, WriteDurability durability)
{
    const bool ok = writeAll(fd, bytes) && (durability == WriteDurability::Written || ::fsync(fd) == 0);
    ::close(fd);
    return ok;
}

/// A new name survives a power cut only once its folder is synced too.
void syncFolderOf(const QString& path)
{
    const int folder = ::open(native(QFileInfo(path).path()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0) {
        ::fsync(folder);
        ::close(folder);
    }
}

} // namespace

ClaimFiles::Create LinuxClaimFiles::createExclusive(const QString& path, const QByteArray& content)
{
    makeParent(path);
    const int fd = ::open(native(path).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0)
        return errno == EEXIST ? Create::Exists : Create::Failed;
    const bool written = finish(fd, content, WriteDurability::Synced);
    syncFolderOf(path);
    return written ? Create::Created : Create::Failed;
}

bool LinuxClaimFiles::append(const QString& path, const QByteArray& bytes, WriteDurability durability)
{
    const int fd = ::open(native(path).constData(), O_WRONLY | O_APPEND | O_CLOEXEC);
    if (fd < 0)
        return false;
    // The name was made durable when the file was created: the file's own sync covers what is added.
    return finish(fd, bytes, durability);
}

std::optional<QByteArray> LinuxClaimFiles::read(const QString& path) const
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return file.readAll();
}

bool LinuxClaimFiles::moveNoReplace(const QString& from, const QString& to)
{
    makeParent(to);
    if (::link(native(from).constData(), native(to).constData()) != 0)
        return false;
    ::unlink(native(from).constData());
    return true;
}

bool LinuxClaimFiles::remove(const QString& path)
{
    return ::unlink(native(path).constData()) == 0 || errno == ENOENT;
}

bool LinuxClaimFiles::touch(const QString& path)
{
    makeParent(path);
    const int fd = ::open(native(path).constData(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0)
        return false;
    // Times left to the file server, so nodes with different clocks compare one clock.
    const bool ok = ::futimens(fd, nullptr) == 0;
    ::close(fd);
    return ok;
}

std::optional<qint64> LinuxClaimFiles::stamp(const QString& path) const
{
    struct stat info {};
    if (::stat(native(path).constData(), &info) != 0)
        return std::nullopt;
    return qint64(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec;
}

QStringList LinuxClaimFiles::list(const QString& folder) const
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
}
