// One scan cycle: distribute files dropped into the base directory, then print every print file folder.
#pragma once

#include "app/ReportedOnce.h"
#include "platform/FileSystem.h"

#include <QLocale>
#include <QString>

#include <functional>

class Kernel;
class Clock;
class CopiesQuery;
class FilePrinter;
class HealthWatch;
class MainView;
class MessagePump;
class OperationDisplay;
class Spooler;

class ScanCycle {
public:
    /// printer prints each entry; copies is the dialog whose "abort job" flag the cycle reads and clears;
    /// health hears what each cycle found; display takes the window into and out of the tray.
    ScanCycle(Kernel& kernel, MainView& view, FileSystem& files, Spooler& spooler, FilePrinter& printer,
              CopiesQuery& copies, Clock& clock, MessagePump& pump, HealthWatch& health, OperationDisplay& display);

    /// One cycle; cycleIdle is false while it runs.
    void CheckPrintFolders();

private:
    void distributeDroppedFiles();
    void printFolders(int& printed, bool& windowShownForPrinting);
    void printFolder(const QString& folder, int& printed, bool& windowShownForPrinting);
    void markFolder(const QString& folder);
    QString targetFolderFor(const QString& stem) const;
    /// Links that must not be followed: reported once and skipped, as are entries gone meanwhile.
    bool leftAlone(const QString& path, FileSystem::EntryKind kind);
    /// Names that cannot be spelled never show in a listing: reported once.
    void reportUndecodableNames(const QString& directory);

    Kernel& m_kernel;
    MainView& m_view;
    FileSystem& m_files;
    Spooler& m_spooler;
    FilePrinter& m_printer;
    CopiesQuery& m_copies;
    Clock& m_clock;
    MessagePump& m_pump;
    HealthWatch& m_health;
    OperationDisplay& m_display;
    ReportedOnce m_leftAlone;
};
