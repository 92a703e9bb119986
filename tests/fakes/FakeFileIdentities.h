// File identities set by the test: a file "rewritten" gets a new inode or time, a gone one none.
#pragma once

#include "platform/FileIdentities.h"

#include <QMap>

class FakeFileIdentities : public FileIdentities {
public:
    std::optional<FileIdentity> identify(const QString& path) const override;

    /// path now holds a file with a fresh inode.
    void create(const QString& path, qint64 size = 100);
    void forget(const QString& path) { m_files.remove(path); }

private:
    QMap<QString, FileIdentity> m_files;
    quint64 m_nextInode = 1000;
};
