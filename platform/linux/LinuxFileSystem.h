// The print files on Linux: the completeness test, moves that never overwrite, deletion.
#pragma once

#include "platform/FileSystem.h"
#include "platform/linux/LocalWriters.h"

#include <QHash>

#include <functional>

#include <sys/stat.h>

class Clock;

class LinuxFileSystem : public FileSystem {
public:
    enum class Leases {
        /// A read lease decides whenever the kernel grants one; otherwise the fallback does.
        WhenGranted,
        /// Always the fallback (for file systems where leases would mislead, and for its tests).
        Never,
    };
    using WriterLookup = std::function<LocalWriters(dev_t device, ino_t inode)>;

    /// Where a writer may exist that we cannot see (another user's process), a file must keep its
    /// size and modification time this long before it counts as complete.
    static constexpr qint64 unknownWriterSteadyMs = 10'000;

    explicit LinuxFileSystem(Clock& clock, Leases leases = Leases::WhenGranted,
                             WriterLookup writers = localWritersOf);

    /// Links to directories are followed when the link belongs to us or root (the operator's
    /// choice) or leads to a directory in the base directory; every other link is refused.
    EntryKind entryKind(const QString& path, const QString& baseDirectory) const override;
    QStringList undecodableNames(const QString& directory) const override;
    /// Complete means: a regular file, not reached through a symbolic link, that we may write (by
    /// its permission bits too, which root's access() ignores) and that nobody writes. A read lease
    /// fails while any process has it open for writing; where none can be had (another user's file,
    /// a network file system) no process of this machine may have it open for writing and its size
    /// and modification time must be the same as at the previous look, so the first look at such a
    /// file says "not yet"; when some process could not be inspected, the same for
    /// unknownWriterSteadyMs.
    std::unique_ptr<OpenPrintFile> openComplete(const QString& path) override;
    bool exists(const QString& path) const override;
    /// renameat2 with RENAME_NOREPLACE; across file systems, only for a complete file, a copy under a
    /// hidden temporary name, synced, then linked to the target name (never over an existing file)
    /// before the source is removed. A failed copy leaves the source and no target.
    bool moveFile(const QString& from, const QString& to) override;
    bool makeDirectory(const QString& path) override;
    bool removeFile(const QString& path) override;

private:
    struct Look {
        off_t size;
        timespec modified;
        qint64 steadySinceMs;
    };

    /// The completeness test on a descriptor of our own; -1 when the file is not complete.
    int openCompleteDescriptor(const QString& path);
    bool steadyWithoutLocalWriters(const QString& path, const struct stat& status);
    bool copyCompleteThenRemove(const QString& from, const QString& to);

    Clock& m_clock;
    Leases m_leases;
    WriterLookup m_writers;
    QHash<QString, Look> m_previousLooks;
};
