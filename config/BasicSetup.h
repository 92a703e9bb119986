// The Basic Setup and Advanced Settings tabs: choosing the base directory and the archive folder, the
// log-option exclusions, the after-print radio buttons, and the one-time move of old printer records.
#pragma once

#include <QString>

#include <functional>

class Kernel;
class ControlHandlers;
class DirectoryChooser;
class MainView;

class BasicSetup {
public:
    using AddNote = std::function<void(const QString& text)>;

    /// refreshFolderLists refills the folder lists from the base directory named in BaseDirectory.
    BasicSetup(MainView& view, Kernel& kernel, DirectoryChooser& chooser, AddNote addNote,
               std::function<void()> refreshFolderLists);

    /// Plugs this tab's handlers into the main window's registry.
    void registerHandlers(ControlHandlers& handlers);

    /// The base directory from the chooser; it reaches the kernel at once.
    void chooseBaseDirectory();
    /// The archive folder from the chooser; without an existing archive folder, files are deleted.
    void chooseArchiveFolder();
    /// The archive folder can be edited only while "move" is selected.
    void updateArchiveFolderEnabled();
    /// "File name" checked unchecks "only show number of files printed".
    void applyLogFileName();
    /// "only show number of files printed" checked unchecks "File name" and "Printer address".
    void applyLogFileCount();
    /// Makes sure startDirectory/PrinterConfigs exists; the first time it is created, each print file
    /// folder's old "Drucker.tcf" moves there as <folder>.tcf.
    void MovePrinterConfigs();

private:
    MainView& m_view;
    Kernel& m_kernel;
    DirectoryChooser& m_chooser;
    AddNote m_addNote;
    std::function<void()> m_refreshFolderLists;
};
