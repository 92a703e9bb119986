// Port type: whether a write waits until it is on the disk.
#pragma once

enum class WriteDurability {
    /// Synced before the call returns: it survives a power cut.
    Synced,
    /// Handed to the operating system: it survives a kill of the program, and reaches the disk with
    /// the next synced write to the same file. For what can be found out again after a power cut.
    Written,
};
