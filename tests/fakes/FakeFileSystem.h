// Files in memory: writers, read-only files, links and directories fail the completeness test; moves never overwrite.
#pragma once

#include "platform/FileSystem.h"

#include <QByteArray>
#include <QMap>

#include <memory>

class FakeFileSystem : public FileSystem {
public:
    struct Entry {
        QByteArray content;
        bool directory = false;
        bool readOnly = false;
        /// Another program still has it open for writing.
        bool beingWritten = false;
        /// Reads through an open handle fail.
        bool readFails = false;
        /// A symbolic link the scan must not follow.
        bool refusedLink = false;
    };

    EntryKind entryKind(const QString& path, const QString& baseDirectory) const override;
    QStringList undecodableNames(const QString&) const override { return {}; }
    std::unique_ptr<OpenPrintFile> openComplete(const QString& path) override;
    bool exists(const QString& path) const override { return m_entries.contains(path); }
    bool moveFile(const QString& from, const QString& to) override;
    bool removeFile(const QString& path) override;
    bool makeDirectory(const QString& path) override
    {
        addDirectory(path);
        return true;
    }

    Entry& addFile(const QString& path, const QByteArray& content = QByteArrayLiteral("data"));
    void addDirectory(const QString& path);
    bool contains(const QString& path) const { return m_entries.contains(path); }
    Entry& entry(const QString& path) { return m_entries[path]; }
    QStringList paths() const { return m_entries.keys(); }

    /// Moves and removals fail while these are above 0 (each failure counts one down); -1 fails always.
    int failingMoves = 0;
    int failingRemoves = 0;
    int moveAttempts() const { return m_moveAttempts; }
    int removeAttempts() const { return m_removeAttempts; }
    /// Handles given out by openComplete and not yet closed.
    int openHandles() const { return *m_openHandles; }
    int openCount() const { return m_openCount; }

private:
    static bool consumeFailure(int& failing);

    QMap<QString, Entry> m_entries;
    int m_moveAttempts = 0;
    int m_removeAttempts = 0;
    int m_openCount = 0;
    std::shared_ptr<int> m_openHandles = std::make_shared<int>(0);
};
