// Takes a printed file out of its folder: deleted, or moved into the archive folder; one attempt per call.
#pragma once

#include <QString>

#include <functional>

class Clock;
class FileSystem;
class MainView;

/// A removal that fails is not waited for: the print journal knows the file as printed, so the
/// next cycle tries again while the other folders go on being served.
class PrintedFileRemoval {
public:
    PrintedFileRemoval(FileSystem& files, MainView& view, Clock& clock);

    /// Archives the file when MoveAfterPrint is checked, else deletes it. False when the archive target is
    /// the file itself, the archive folder is the file's own folder, or the attempt failed (the
    /// DeletedLabel then says it will be retried); the file then stays where it is. The default archive
    /// folder in startDirectory is created when missing.
    bool remove(const QString& path, const QString& fileName, const QString& startDirectory);

private:
    bool archive(const QString& path, const QString& fileName, const QString& startDirectory);
    bool erase(const QString& path);
    /// Runs attempt once, showing retryText when it fails.
    bool attempt(const QString& retryText, const std::function<bool()>& tryOnce);

    FileSystem& m_files;
    MainView& m_view;
    Clock& m_clock;
};
