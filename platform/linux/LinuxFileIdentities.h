// File identities from lstat().
#pragma once

#include "platform/FileIdentities.h"

class LinuxFileIdentities : public FileIdentities {
public:
    /// Device, inode, size and modification time of a regular file; links are not followed.
    std::optional<FileIdentity> identify(const QString& path) const override;
};
