// Port: the identity of a file as the file system knows it.
#pragma once

#include "platform/FileIdentity.h"

#include <optional>

class FileIdentities {
public:
    virtual ~FileIdentities() = default;

    /// None when nothing (or not a regular file) is there; links are not followed.
    virtual std::optional<FileIdentity> identify(const QString& path) const = 0;
};
