// Claim files in memory, shared by several PrintClaims as by instances on one share; stamps from a counter.
// A power cut loses what was appended without a sync; creations, moves and removals count as synced.
#pragma once

#include "platform/ClaimFiles.h"

#include <QMap>

class FakeClaimFiles : public ClaimFiles {
public:
    Create createExclusive(const QString& path, const QByteArray& content) override;
    bool append(const QString& path, const QByteArray& bytes, WriteDurability durability) override;
    std::optional<QByteArray> read(const QString& path) const override;
    bool moveNoReplace(const QString& from, const QString& to) override;
    bool remove(const QString& path) override;
    bool touch(const QString& path) override;
    std::optional<qint64> stamp(const QString& path) const override;
    QStringList list(const QString& folder) const override;

    bool contains(const QString& path) const { return m_files.contains(path); }
    QStringList paths() const { return m_files.keys(); }
    void powerCut();
    /// Every write fails while set, as on a share that went read-only.
    bool readOnly = false;

private:
    struct File {
        QByteArray content;
        qint64 stamp = 0;
        QByteArray onDisk;
    };
    QMap<QString, File> m_files;
    qint64 m_nextStamp = 1;
};
