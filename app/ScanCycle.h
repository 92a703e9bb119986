// One scan cycle: distribute files dropped into the base directory, then print every print file folder.
#pragma once

#include <QLocale>
#include <QString>

#include <functional>

class C_Kernel;
class Clock;
class FileSystem;
class MainView;
class MessagePump;

class ScanCycle {
public:
    /// What the cycle calls outside the window and the file system.
    struct Hooks {
        /// Loads the folder's record into the kernel's current record and sets configLoaded;
        /// reports a missing record itself.
        std::function<void(const QString& folder)> readPrinterConfig;
        /// Prints one entry (full path, entry name) with the current record, then deletes or
        /// archives it; true when it was dealt with. Reports its own failures.
        std::function<bool(const QString& path, const QString& name)> printFile;
        /// The copies dialog's "abort job" flag, read after a successful job and then cleared.
        std::function<bool()> abortJob;
        std::function<void()> clearAbortJob;
        /// The window out of the tray, and back into it.
        std::function<void()> showFromTray;
        std::function<void()> minimizeToTray;
        /// The default printer's name, read afresh.
        std::function<QString()> defaultPrinterName;
    };

    ScanCycle(C_Kernel& kernel, MainView& view, FileSystem& files, Clock& clock, MessagePump& pump,
              Hooks hooks);

    /// One cycle; cycleIdle is 0 while it runs.
    void CheckPrintFolders();

private:
    void distributeDroppedFiles();
    void printFolders(int& printed, bool& windowShownForPrinting);
    void printFolder(const QString& folder, int& printed, bool& windowShownForPrinting);
    void markFolder(const QString& folder);
    QString targetFolderFor(const QString& stem) const;

    C_Kernel& m_kernel;
    MainView& m_view;
    FileSystem& m_files;
    Clock& m_clock;
    MessagePump& m_pump;
    Hooks m_hooks;
};
