// File identities set by the test: a file "rewritten" gets a new inode or time, a gone one none.
#pragma once

#include "platform/FileIdentities.h"

#include <QMap>

class FakeFileIdentities : public FileIdentities {
public:
    std::optional<FileIdentity> identify(const QString& path) const override;

    /// Every path not forgotten names a file of its own, for tests that only print.
    bool everyPathIsAFile = false;
    /// path now holds a file with a fresh inode.
    void create(const QString& path, qint64 size = 100);
    void forget(const QString& path);

private:
    QMap<QString, FileIdentity> m_files;
    QStringList m_forgotten;
    quint64 m_nextInode = 1000;
};
