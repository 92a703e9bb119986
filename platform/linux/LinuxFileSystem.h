// The print files on Linux: the completeness test, moves that never overwrite, deletion.
#pragma once

#include "platform/FileSystem.h"

#include <QHash>

#include <sys/stat.h>

class LinuxFileSystem : public FileSystem {
public:
    enum class Leases {
        /// A read lease decides whenever the kernel grants one; otherwise the fallback does.
        WhenGranted,
        /// Always the fallback (for file systems where leases would mislead, and for its tests).
        Never,
    };

    explicit LinuxFileSystem(Leases leases = Leases::WhenGranted);

    /// Complete means: a regular file we may write (by its permission bits too, which root's
    /// access() ignores) that nobody writes. A read lease fails while any process has it open for
    /// writing; where none can be had (another user's file, a network file system) no process of
    /// this machine may have it open for writing and its size and modification time must be the
    /// same as at the previous look, so the first look at such a file says "not yet".
    std::unique_ptr<OpenPrintFile> openComplete(const QString& path) override;
    bool exists(const QString& path) const override;
    /// renameat2 with RENAME_NOREPLACE; across file systems a copy into a newly created file,
    /// synced, before the source is removed. A failed copy leaves the source and no target.
    bool moveFile(const QString& from, const QString& to) override;
    bool removeFile(const QString& path) override;

private:
    struct Look {
        off_t size;
        timespec modified;
    };

    bool steadyWithoutLocalWriters(const QString& path, const struct stat& status);

    Leases m_leases;
    QHash<QString, Look> m_previousLooks;
};
