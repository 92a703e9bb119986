// The scan cycle: works straight from the directory listings, keeps no list of folders or files.
#include "app/ScanCycle.h"

#include "app/DirectoryListing.h"
#include "app/FolderLookup.h"
#include "app/HealthWatch.h"
#include "engine/CopiesQuery.h"
#include "engine/FilePrinter.h"
#include "core/OperationDisplay.h"
#include "core/Kernel.h"
#include "engine/ReadPrinterConfig.h"
#include "core/MessagePump.h"
#include "platform/Clock.h"
#include "platform/FileSystem.h"
#include "platform/MainView.h"
#include "platform/Spooler.h"

namespace {
// Each folder visit blocks the thread this long, without servicing the window. Without a window
// neither pause is taken.
constexpr int folderPauseMs = 200;
// Before each file the window gets this long to show the progress display.
constexpr int filePauseMs = 300;

// Names beginning with a dot are skipped both among the dropped files and inside the print file
// folders.
bool startsWithDot(const QString& name)
{
    return name.startsWith(QLatin1Char('.'));
}
} // namespace

ScanCycle::ScanCycle(Kernel& kernel, MainView& view, FileSystem& files, Spooler& spooler,
                     FilePrinter& printer, CopiesQuery& copies, Clock& clock, MessagePump& pump,
                     HealthWatch& health, OperationDisplay& display)
    : m_kernel(kernel), m_view(view), m_files(files), m_spooler(spooler), m_printer(printer),
      m_copies(copies), m_clock(clock), m_pump(pump), m_health(health), m_display(display),
      m_leftAlone([this](const QString& text) { m_kernel.report(text); })
{
}

// The closing steps (ending the once-only reports, telling health the cycle finished, setting
// cycleIdle back to true) are taken on the early return as well as at the normal end, so a cycle
// never leaves the state looking busy.
void ScanCycle::CheckPrintFolders()
{
    m_kernel.state.cycleIdle = false;
    m_health.cycleStarted();
    m_view.setVisible(Control::FileInfoPanel, false);
    // Set only when this cycle took the window out of the tray, so only then is it sent back at
    // the end.
    bool windowShownForPrinting = false;
    // Printers changed in the print system are seen from this cycle on; within it the list stands.
    m_spooler.refreshPrinters();
    m_view.setText(Control::DefaultPrinterLabel, m_spooler.defaultPrinterName());

    // Without a readable base directory nothing is distributed or printed; this failure goes
    // through the kernel's report every cycle, not once.
    if (!DirectoryListing(m_kernel.baseDirectory).isOpen()) {
        m_kernel.report(QStringLiteral("Couldn't open base directory"));
        m_leftAlone.cycleDone();
        m_health.baseDirectoryUnreadable(m_kernel.baseDirectory);
        m_health.cycleFinished();
        m_kernel.state.cycleIdle = true;
        return;
    }
    distributeDroppedFiles();

    // Counts files printed across all folders, leaving out those skipped through the copies
    // dialog's abort flag.
    int printed = 0;
    printFolders(printed, windowShownForPrinting);

    if (printed > 0 && m_view.isChecked(Control::LogFileCount))
        m_kernel.report(QStringLiteral("PRINTED %1 document(s)").arg(printed));
    if (windowShownForPrinting)
        m_display.minimizeToTray();
    m_leftAlone.cycleDone();
    m_health.cycleFinished();
    m_kernel.state.cycleIdle = true;
}

void ScanCycle::reportUndecodableNames(const QString& directory)
{
    // The text holds the full path, so the same bad name in two folders is reported separately,
    // each only when it first appears.
    for (const QString& name : m_files.undecodableNames(directory))
        m_leftAlone.seen(QStringLiteral("File name %1 is not valid UTF-8; the file is left alone").arg(directory + name));
}

// Refused links are reported once and skipped; entries gone between the listing and this check are
// skipped silently; files and folders return false and go on.
bool ScanCycle::leftAlone(const QString& path, FileSystem::EntryKind kind)
{
    switch (kind) {
    case FileSystem::EntryKind::RefusedLink:
        m_leftAlone.seen(QStringLiteral("Symbolic link %1 is left alone").arg(path));
        return true;
    case FileSystem::EntryKind::Missing:
        return true;
    case FileSystem::EntryKind::File:
    case FileSystem::EntryKind::Folder:
        break;
    }
    return false;
}

QString ScanCycle::targetFolderFor(const QString& stem) const
{
    // For example the stem Lpt1 of Lpt1.pdf becomes LPT1 and then _LPT1; any stem beginning with
    // these letters gets the underscore. The folder is then looked up ignoring case, accepting
    // only an entry the file system calls a Folder; an empty result means none matched.
    QString folder = QLocale().toUpper(stem);
    // Names of device ports cannot be folder names, so such folders carry a leading underscore.
    if (folder.startsWith(QLatin1StringView("LPT")) || folder.startsWith(QLatin1StringView("COM")))
        folder.prepend(QLatin1Char('_'));
    return findFolderIgnoringCase(m_kernel.baseDirectory, folder, [this](const QString& path) {
        return m_files.entryKind(path, m_kernel.baseDirectory) == FileSystem::EntryKind::Folder;
    });
}

void ScanCycle::distributeDroppedFiles()
{
    const QString& base = m_kernel.baseDirectory;
    reportUndecodableNames(base);
    DirectoryListing listing(base);
    QString name;
    // Each dotted name is moved into the folder its stem names, for example Sales.pdf into the
    // folder found for SALES; a failed move is reported and the file stays for the next cycle.
    while (listing.next(name)) {
        if (startsWithDot(name))
            continue;
        const auto lastDot = name.lastIndexOf(QLatin1Char('.'));
        // Names without a dot are not distributed; printFolders takes those that are folders.
        if (lastDot < 0 || leftAlone(base + name, m_files.entryKind(base + name, base)))
            continue;
        const QString targetFolder = targetFolderFor(name.left(lastDot));
        if (targetFolder.isEmpty()) {
            m_kernel.report(QStringLiteral("File in Trelvo base directory couldn't be handled"));
            continue;
        }
        const QString target = targetFolder + QLatin1Char('/') + name;
        if (!m_files.moveFile(base + name, target))
            m_kernel.report(QStringLiteral("File not yet moved to directory ") + target);
    }
}

void ScanCycle::printFolders(int& printed, bool& windowShownForPrinting)
{
    // The base directory is listed again after distribution, so files moved just now are printed
    // in this same cycle.
    DirectoryListing listing(m_kernel.baseDirectory);
    if (!listing.isOpen())
        return;
    QString name;
    const QString& base = m_kernel.baseDirectory;
    // A stop ends the cycle between folders; the folders not reached keep their files untouched.
    while (!m_pump.stopRequested() && listing.next(name)) {
        if (name.contains(QLatin1Char('.')))
            continue;
        const FileSystem::EntryKind kind = m_files.entryKind(base + name, base);
        if (!leftAlone(base + name, kind) && kind == FileSystem::EntryKind::Folder) {
            m_health.folderListed(name);
            printFolder(name, printed, windowShownForPrinting);
        }
    }
    m_view.setSelectedIndex(Control::MainFolderList, -1);
}

// The selection is cleared first, then the first list item containing the folder name as a
// case-sensitive substring is selected; if none does, nothing stays selected.
void ScanCycle::markFolder(const QString& folder)
{
    m_view.setSelectedIndex(Control::MainFolderList, -1);
    const QStringList items = m_view.items(Control::MainFolderList);
    for (int i = 0; i < items.size(); ++i) {
        if (items.at(i).contains(folder, Qt::CaseSensitive)) {
            m_view.setSelectedIndex(Control::MainFolderList, i);
            return;
        }
    }
}

void ScanCycle::printFolder(const QString& folder, int& printed, bool& windowShownForPrinting)
{
    const QString folderPath = m_kernel.baseDirectory + folder + QLatin1Char('/');
    DirectoryListing listing(folderPath);
    if (!listing.isOpen()) {
        m_health.folderUnreadable(folder);
        return;
    }
    markFolder(folder);
    if (!m_kernel.headless)
        m_clock.sleep(folderPauseMs);
    reportUndecodableNames(folderPath);

    // The folder's printer configuration is read only at its first entry that is not left alone,
    // so a folder with nothing to print costs no read; if the read does not succeed, the rest of
    // the folder is abandoned and its files wait for the next cycle.
    m_kernel.configLoaded = false;
    QString entry;
    while (!m_pump.stopRequested() && listing.next(entry)) {
        if (startsWithDot(entry))
            continue;
        const QString path = folderPath + entry;
        if (leftAlone(path, m_files.entryKind(path, m_kernel.baseDirectory)))
            continue;
        m_health.fileFound(folder, path);
        if (!m_kernel.configLoaded) {
            ReadPrinterConfig(m_kernel, folder);
            if (m_kernel.configLoaded)
                m_health.folderPrinter(folder, m_kernel.current.printerName);
        }
        if (!m_kernel.configLoaded)
            return;
        // Another Trelvo on the same share prints it: no progress display, no pause.
        if (m_printer.heldElsewhere(m_kernel, path))
            continue;

        // With ShowWhenPrinting checked, a hidden window is brought out of the tray, and the flag
        // sends it back after the cycle.
        if (m_view.isChecked(Control::ShowWhenPrinting) && !m_view.isWindowVisible(Window::Main)) {
            m_display.showFromTray();
            windowShownForPrinting = true;
        }
        m_view.setText(Control::FileNameLabel,
                       entry + QStringLiteral("  %1 copy/copies").arg(m_kernel.current.copies));
        for (Control progress : {Control::PrintingArrow, Control::FileInfoPanel, Control::PrintingLabel})
            m_view.setVisible(progress, true);
        m_view.setText(Control::DeletedLabel, QString());
        // The pause lets the window draw the progress display; the stop check after it means a
        // stop during the pause prints nothing more.
        if (!m_kernel.headless)
            m_pump.PumpSleep(filePauseMs);
        if (m_pump.stopRequested())
            break;

        // After a successful print the copies dialog's abort flag decides: when set, fileDone gets
        // false and the flag is cleared so the next file starts fresh; when clear, the file counts
        // as printed and may be logged.
        if (m_printer.PrintFile(m_kernel, path, m_kernel.current, entry)) {
            const bool skipped = m_copies.abortJob();
            m_health.fileDone(folder, path, !skipped);
            if (skipped) {
                m_copies.clearAbortJob();
            } else {
                ++printed;
                if (m_view.isChecked(Control::LogFileName)) {
                    m_kernel.report(m_view.isChecked(Control::LogPrinterName)
                                        ? QStringLiteral("PRINTED %1 TO PRINTER %2")
                                              .arg(entry, m_kernel.current.printerName)
                                        : QStringLiteral("PRINTED %1").arg(entry));
                }
            }
            m_view.setText(Control::DeletedLabel, m_view.isChecked(Control::DeleteAfterPrint)
                                                      ? QStringLiteral("File deleted")
                                                      : QStringLiteral("File moved to archive"));
        } else {
            // A failed print hands the kernel's message to health; nothing is counted.
            m_health.fileNotPrinted(folder, path, m_kernel.kernelMessage);
        }
        // The file info panel stays visible until the next cycle hides it at its start.
        m_view.setVisible(Control::PrintingArrow, false);
        m_view.setVisible(Control::PrintingLabel, false);
    }
}
