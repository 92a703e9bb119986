// Claim files on a local disk or a network share, with the calls that stay atomic on NFS and SMB.
#pragma once

#include "platform/ClaimFiles.h"

class LinuxClaimFiles : public ClaimFiles {
public:
    Create createExclusive(const QString& path, const QByteArray& content) override;
    bool append(const QString& path, const QByteArray& bytes, WriteDurability durability) override;
    std::optional<QByteArray> read(const QString& path) const override;
    /// link() then unlink(): a hard link is refused where a name exists, also over NFS.
    bool moveNoReplace(const QString& from, const QString& to) override;
    bool remove(const QString& path) override;
    bool touch(const QString& path) override;
    std::optional<qint64> stamp(const QString& path) const override;
    QStringList list(const QString& folder) const override;
};
