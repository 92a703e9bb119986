// Port: the file operations whose failures the engine must survive (completeness, move, delete).
#pragma once

#include <QString>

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
    virtual ~FileSystem() = default;

    /// The completeness test: null while another program writes the file, when it is read-only,
    /// not a regular file (a directory), or gone.
    virtual std::unique_ptr<OpenPrintFile> openComplete(const QString& path) = 0;
    /// Something (a file, a directory, a link) exists under path.
    virtual bool exists(const QString& path) const = 0;
    /// Moves a file; fails when the target exists, never overwrites, works across file systems.
    virtual bool moveFile(const QString& from, const QString& to) = 0;
    virtual bool removeFile(const QString& path) = 0;
};
