// Takes a printed file out of its folder: deleted, or moved into the archive folder, with retries.
#pragma once

#include <QString>

#include <functional>

class Clock;
class FileSystem;
class MainView;
class MessagePump;

class PrintedFileRemoval {
public:
    static constexpr int attempts = 100;
    static constexpr int retryPauseMs = 2000;

    PrintedFileRemoval(FileSystem& files, MainView& view, MessagePump& pump, Clock& clock);

    /// Archives the file when MoveAfterPrint is checked, else deletes it. False when the archive target is
    /// the file itself, the archive folder is the file's own folder, or every attempt failed; the file
    /// then stays where it is. The default archive folder in startDirectory is created when missing.
    bool remove(const QString& path, const QString& fileName, const QString& startDirectory);

private:
    bool archive(const QString& path, const QString& fileName, const QString& startDirectory);
    bool erase(const QString& path);
    /// Runs attempt up to 100 times, showing retryText and pausing 2 s after every failure.
    bool retry(const QString& retryText, const std::function<bool()>& attempt);

    FileSystem& m_files;
    MainView& m_view;
    MessagePump& m_pump;
    Clock& m_clock;
};
