// Whether a process of this machine holds a file open for writing, from /proc.
#pragma once

#include <sys/types.h>

/// Looks through the descriptors of every process we may inspect (all of them for root) for one
/// open for writing on the file with this device and inode.
bool anyLocalProcessWrites(dev_t device, ino_t inode);
