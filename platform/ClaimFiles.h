// Port: the small files through which several Trelvo instances on one share agree who prints what.
#pragma once

#include "platform/WriteDurability.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

/// Every operation is atomic on a local disk and on NFS and SMB shares: exclusive creation and
/// links never replace an existing file.
class ClaimFiles {
public:
    virtual ~ClaimFiles() = default;

    enum class Create { Created, Exists, Failed };

    /// Creates path with content, only if nothing is there (O_EXCL), synced; missing folders are made.
    virtual Create createExclusive(const QString& path, const QByteArray& content) = 0;
    /// Appends bytes at the end, synced or not as durability says.
    virtual bool append(const QString& path, const QByteArray& bytes, WriteDurability durability) = 0;
    /// None when the file cannot be read (gone).
    virtual std::optional<QByteArray> read(const QString& path) const = 0;
    /// Moves a file to a name where nothing is; fails when something is.
    virtual bool moveNoReplace(const QString& from, const QString& to) = 0;
    virtual bool remove(const QString& path) = 0;
    /// Sets the modification time to now, creating the file (and folders) if needed.
    virtual bool touch(const QString& path) = 0;
    /// The modification time as the file server keeps it (nanoseconds); none when gone.
    virtual std::optional<qint64> stamp(const QString& path) const = 0;
    /// Names of the files in a folder, without "." and "..".
    virtual QStringList list(const QString& folder) const = 0;
};
