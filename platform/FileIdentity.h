// What tells one version of a print file from the next: its path and what stat() says of it.
#pragma once

#include <QString>
#include <QtGlobal>

/// A file is the same print job only while all of these stay equal. The path places it in its
/// folder; device and inode tell a file from another that later takes its name (a new file gets
/// a new inode while the old one is still open, and a new modification time); size and
/// modification time (nanoseconds) tell a rewrite in place. A copy that keeps size and time
/// ("cp -p") and happens to get the freed inode back is the one case taken for the same file.
struct FileIdentity {
    QString path;
    quint64 device = 0;
    quint64 inode = 0;
    qint64 size = 0;
    qint64 modifiedNs = 0;

    bool operator==(const FileIdentity&) const = default;
    bool isValid() const { return !path.isEmpty() && inode != 0; }
};
