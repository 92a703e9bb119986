// One walk over a directory's entries, in the order the file system delivers them.
#pragma once

#include <QDirIterator>
#include <QString>

class DirectoryListing {
public:
    /// Every entry but "." and "..", hidden ones included; nothing is sorted or kept.
    explicit DirectoryListing(const QString& path);

    /// False when the path is no readable directory (a file, missing, no permission, empty path).
    bool isOpen() const { return m_open; }
    /// The next entry's name; false at the end.
    bool next(QString& name);

private:
    bool m_open;
    QDirIterator m_entries;
};
