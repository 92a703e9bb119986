// Port: the file operations whose failures the engine must survive (completeness, move, delete).
#pragma once

#include <QString>
#include <QStringList>

#include <memory>

/// A print file held open by the completeness test; closed when destroyed.
class OpenPrintFile {
public:
    virtual ~OpenPrintFile() = default;

    /// Reads up to size bytes, fewer only at the end of the file; -1 on a read error, 0 at the end.
    virtual qint64 read(char* data, qint64 size) = 0;
    virtual bool seekToStart() = 0;
};

class FileSystem {
public:
    /// What the scan finds under a name in the base directory or a folder.
    enum class EntryKind {
        /// No link and no directory: a print file, or something the completeness test refuses.
        File,
        /// A directory, or a link to one that the operator placed or that stays in the base directory.
        Folder,
        /// A symbolic link the scan leaves alone: every link to a file, and a stranger's link to a
        /// directory out of the base directory.
        RefusedLink,
        /// Nothing under this name (gone meanwhile).
        Missing,
    };

    virtual ~FileSystem() = default;

    /// Looks at path without following it when it is a link that must not be followed.
    virtual EntryKind entryKind(const QString& path, const QString& baseDirectory) const = 0;
    /// The entries of directory whose names are not valid UTF-8, which directory listings leave out;
    /// each undecodable byte shown as U+FFFD.
    virtual QStringList undecodableNames(const QString& directory) const = 0;
    /// The completeness test: null while another program writes the file, when it is read-only,
    /// not a regular file (a directory, a symbolic link), or gone.
    virtual std::unique_ptr<OpenPrintFile> openComplete(const QString& path) = 0;
    /// Something (a file, a directory, a link) exists under path.
    virtual bool exists(const QString& path) const = 0;
    /// Moves a file; fails when the target exists, never overwrites, works across file systems,
    /// where it copies only a complete file.
    virtual bool moveFile(const QString& from, const QString& to) = 0;
    virtual bool removeFile(const QString& path) = 0;
    /// Creates the directory and any missing parents; true when it exists afterwards.
    virtual bool makeDirectory(const QString& path) = 0;
};
