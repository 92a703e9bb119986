// One scan cycle: distribute files dropped into the base directory, then print every print file folder.
#pragma once

#include <QLocale>
#include <QString>

#include <functional>

class Kernel;
class Clock;
class CopiesQuery;
class FilePrinter;
class FileSystem;
class MainView;
class MessagePump;
class Spooler;

class ScanCycle {
public:
    /// The window out of the tray, and back into it.
    struct TrayHooks {
        std::function<void()> showFromTray;
        std::function<void()> minimizeToTray;
    };

    /// printer prints each entry; copies is the dialog whose "abort job" flag the cycle reads and clears.
    ScanCycle(Kernel& kernel, MainView& view, FileSystem& files, Spooler& spooler, FilePrinter& printer,
              CopiesQuery& copies, Clock& clock, MessagePump& pump, TrayHooks tray);

    /// One cycle; cycleIdle is false while it runs.
    void CheckPrintFolders();

private:
    void distributeDroppedFiles();
    void printFolders(int& printed, bool& windowShownForPrinting);
    void printFolder(const QString& folder, int& printed, bool& windowShownForPrinting);
    void markFolder(const QString& folder);
    QString targetFolderFor(const QString& stem) const;

    Kernel& m_kernel;
    MainView& m_view;
    FileSystem& m_files;
    Spooler& m_spooler;
    FilePrinter& m_printer;
    CopiesQuery& m_copies;
    Clock& m_clock;
    MessagePump& m_pump;
    TrayHooks m_tray;
};
