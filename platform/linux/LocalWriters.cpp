// Walks /proc/*/fdinfo; a process it may not read makes the answer unknown rather than none.
#include "platform/linux/LocalWriters.h"

#include <QByteArray>
#include <QFile>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <cctype>
#include <cerrno>
#include <memory>

namespace {

struct DirClose {
    void operator()(DIR* dir) const { closedir(dir); }
};
using DirPtr = std::unique_ptr<DIR, DirClose>;

// Only all-digit names are process or descriptor entries in /proc; an empty name counts as none.
bool isNumber(const char* name)
{
    if (!*name)
        return false;
    for (; *name; ++name) {
        if (!std::isdigit(static_cast<unsigned char>(*name)))
            return false;
    }
    return true;
}

/// The open flags of a descriptor, from the "flags:" line of its fdinfo (octal).
bool openedForWriting(const QByteArray& fdinfoPath)
{
    QFile info(QFile::decodeName(fdinfoPath));
    if (!info.open(QIODevice::ReadOnly))
        return false;
    for (const QByteArray& line : info.readAll().split('\n')) {
        if (!line.startsWith("flags:"))
            continue;
        bool ok = false;
        // The value is octal, e.g. "flags: 0100001" gives access bits 1 (O_WRONLY), which counts
        // as writing, as does O_RDWR; only the first "flags:" line is looked at.
        const int flags = line.mid(6).trimmed().toInt(&ok, 8);
        return ok && (flags & O_ACCMODE) != O_RDONLY;
    }
    return false;
}

LocalWriters processWrites(const QByteArray& pid, dev_t device, ino_t inode)
{
    const QByteArray fdDirPath = "/proc/" + pid + "/fd";
    const DirPtr fdDir(opendir(fdDirPath.constData()));
    if (!fdDir)
        // A process that ended meanwhile writes nothing; one we may not look into might.
        return errno == ENOENT || errno == ESRCH ? LocalWriters::None : LocalWriters::Unknown;
    while (const dirent* entry = readdir(fdDir.get())) {
        if (!isNumber(entry->d_name))
            continue;
        struct stat target {};
        // stat follows the descriptor's link to the open file itself, so its device and inode
        // compare with the file asked about; a descriptor closed meanwhile fails and is skipped.
        if (stat((fdDirPath + '/' + entry->d_name).constData(), &target) != 0)
            continue;
        if (target.st_dev == device && target.st_ino == inode &&
            openedForWriting("/proc/" + pid + "/fdinfo/" + entry->d_name))
            return LocalWriters::Found;
    }
    return LocalWriters::None;
}

} // namespace

LocalWriters localWritersOf(dev_t device, ino_t inode)
{
    const DirPtr proc(opendir("/proc"));
    // Without a readable /proc no process can be ruled out.
    if (!proc)
        return LocalWriters::Unknown;
    // Found ends the walk at once, while Unknown is only remembered: a later process may still be
    // found writing, the stronger answer.
    LocalWriters answer = LocalWriters::None;
    while (const dirent* entry = readdir(proc.get())) {
        if (!isNumber(entry->d_name))
            continue;
        const LocalWriters process = processWrites(QByteArray(entry->d_name), device, inode);
        if (process == LocalWriters::Found)
            return process;
        if (process == LocalWriters::Unknown)
            answer = process;
    }
    return answer;
}
