// Whether a process of this machine holds a file open for writing, from /proc.
#pragma once

#include <sys/types.h>

enum class LocalWriters {
    None,
    /// A process has the file open for writing.
    Found,
    /// None of the processes we could inspect writes it, but the descriptors of some (another
    /// user's) could not be read: one of those may.
    Unknown,
};

/// Looks through the descriptors of every process (all of them can be inspected by root) for one
/// open for writing on the file with this device and inode.
LocalWriters localWritersOf(dev_t device, ino_t inode);
