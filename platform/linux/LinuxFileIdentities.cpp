// lstat() of a print file: what tells this version of it from the next.
#include "platform/linux/LinuxFileIdentities.h"

#include <QFile>

#include <sys/stat.h>

std::optional<FileIdentity> LinuxFileIdentities::identify(const QString& path) const
{
    struct stat info {};
    if (::lstat(QFile::encodeName(path).constData(), &info) != 0 || !S_ISREG(info.st_mode))
        return std::nullopt;
    return FileIdentity{path, quint64(info.st_dev), quint64(info.st_ino), qint64(info.st_size),
                        qint64(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec};
}
