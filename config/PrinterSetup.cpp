// The "Printers / Folders" tab.
#include "config/PrinterSetup.h"

#include "core/OperationDisplay.h"
#include "core/ControlHandlers.h"
#include "engine/DirectoryPath.h"
#include "core/Kernel.h"
#include "core/PageDots.h"
#include "core/PrinterConfig.h"
#include "engine/PrinterConfigRecord.h"
#include "engine/PrinterConfigWriter.h"
#include "engine/ReadPrinterConfig.h"
#include "platform/Clock.h"
#include "platform/GraphicPrinter.h"
#include "platform/MainView.h"
#include "platform/Spooler.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace {
// Pause between showing the checking text, with the check button disabled, and asking the spooler.
constexpr int checkPauseMs = 500;
/// Printer names this long or longer get no proposed folder.
constexpr int longestPrinterName = 1023;
// Countdown used when a loaded record holds a negative value.
constexpr int defaultWaitSeconds = 10;

// checkedAccess returns one of these texts; CheckPrinterAccess appends the raw-queue note only
// when the result equals verifiedText.
const QString checkingText = QStringLiteral("Checking printer access - please wait...");
const QString spoolerFailedText = QStringLiteral("Printer access through CUPS failed !");
const QString graphicFailedText = QStringLiteral("Printer access for graphic printing failed - No graphic printing !");
const QString verifiedText = QStringLiteral("Printer access verified !");
/// What the check label shows before a check.
const QString notCheckedText = QStringLiteral("...");
/// Pictures, text and PDF files go to CUPS as PDF; a queue without a driver passes that to the device.
const QString rawQueueText = QStringLiteral(" Raw queue: PDF goes unconverted - see help");

/// Edits and spin fields whose every change re-runs the save-button rule.
constexpr Control saveRuleSources[] = {
    Control::PrinterFolder, Control::PrinterPath, Control::StartCodes,
    Control::StopCodes,     Control::PageWidthMm, Control::PageHeightMm,
    Control::Copies,        Control::Border,      Control::CopiesAutoStartSeconds};
} // namespace

// Every collaborator is held by reference and must outlive this object.
PrinterSetup::PrinterSetup(MainView& view, Kernel& kernel, Spooler& spooler, GraphicPrinter& printer,
                           Clock& clock, AddNote addNote, OperationDisplay& display)
    : m_view(view), m_kernel(kernel), m_spooler(spooler), m_printer(printer), m_clock(clock),
      m_addNote(std::move(addNote)), m_display(display)
{
}

void PrinterSetup::registerHandlers(ControlHandlers& handlers)
{
    handlers.onItemPicked(Control::PrinterList, [this] { startSetupForPrinter(); });
    handlers.onItemPicked(Control::FolderList, [this] { loadFolderSetup(); });
    handlers.onClicked(Control::CheckPrinterButton, [this] { CheckPrinterAccess(); });
    handlers.onClicked(Control::ResetPageButton, [this] { resetPageSize(); });
    handlers.onClicked(Control::SavePrinterButton, [this] { SavePrinterConfig(); });
    handlers.onClicked(Control::NeverScale, [this] { applyNeverScale(); });
    handlers.onClicked(Control::ForceLandscape, [this] { applyLandscape(); });
    handlers.onClicked(Control::ForcePortrait, [this] { applyPortrait(); });
    // Fitting excludes nothing, so its click only re-runs the save rule.
    handlers.onClicked(Control::FitToPage, [this] { updateSaveButton(); });
    // Typed page sizes update the member sizes and the dot labels on each key release.
    handlers.onKeyReleased(Control::PageWidthMm, [this] { UpdatePageDots(); });
    handlers.onKeyReleased(Control::PageHeightMm, [this] { UpdatePageDots(); });
    for (Control source : saveRuleSources)
        handlers.onChanged(source, [this] { updateSaveButton(); });
}

// Fills both folder lists from the directory named in the BaseDirectory field, not from the
// kernel; a missing directory gives empty lists.
void PrinterSetup::RefreshFolderLists()
{
    QStringList folders;
    const QDir base(m_view.text(Control::BaseDirectory));
    if (base.exists()) {
        // Directories and files alike, in the file system's order; any name with a dot is skipped.
        const QStringList entries = base.entryList(QDir::AllEntries | QDir::Hidden | QDir::System, QDir::Unsorted);
        for (const QString& name : entries) {
            // Skipping dotted names also drops "." and ".." and any file with an extension.
            if (!name.contains(u'.'))
                folders.append(name);
        }
    }
    m_view.setItems(Control::FolderList, folders);
    m_view.setItems(Control::MainFolderList, folders);
    // After a refill no folder is selected.
    m_view.setSelectedIndex(Control::FolderList, -1);
}

void PrinterSetup::startSetupForPrinter()
{
    const int index = m_view.selectedIndex(Control::PrinterList);
    const QStringList printers = m_view.items(Control::PrinterList);
    // Nothing happens when no printer is selected.
    if (index < 0 || index >= printers.size())
        return;
    const QString printerName = printers.at(index);
    m_view.setText(Control::PrinterPath, printerName);
    // The folder is the printer name with spaces and slashes turned into underscores; an empty
    // name, or one of 1024 characters or more, stops here after PrinterPath was already set.
    const QString folder = defaultFolderName(printerName);
    if (folder.isEmpty() || folder.size() > longestPrinterName)
        return;
    // A new setup starts with empty codes and no folder selected in the list.
    m_view.setText(Control::PrinterFolder, folder);
    m_view.setText(Control::StartCodes, QString());
    m_view.setText(Control::StopCodes, QString());
    m_view.setSelectedIndex(Control::FolderList, -1);
    m_view.setVisible(Control::FolderSettingsPanel, true);
    updateSaveButton();
    // Clears the size fields and runs the access check, which refills them from the driver when
    // the check gets that far.
    resetPageSize();
}

void PrinterSetup::loadFolderSetup()
{
    const int index = m_view.selectedIndex(Control::FolderList);
    const QStringList folders = m_view.items(Control::FolderList);
    // An out-of-range selection skips the load but still shows the panel.
    if (index >= 0 && index < folders.size()) {
        m_view.setText(Control::PrinterFolder, folders.at(index));
        LoadPrinterConfig();
    }
    m_display.ShowOperationState();
    // The printer list shows the folder's printer, and no earlier check's verdict stays in sight.
    m_view.setSelectedIndex(Control::PrinterList,
                            static_cast<int>(m_view.items(Control::PrinterList).indexOf(m_view.text(Control::PrinterPath))));
    m_view.setText(Control::CheckResultLabel, notCheckedText);
    m_view.setVisible(Control::FolderSettingsPanel, true);
}

void PrinterSetup::LoadPrinterConfig()
{
    const std::optional<QByteArray> record =
        readPrinterConfigFile(printerConfigPath(m_kernel.startDirectory, m_view.text(Control::PrinterFolder)));
    // Without a record only PrinterPath is cleared; the other fields keep what they held, and the
    // empty path disables saving.
    if (!record) {
        m_view.setText(Control::PrinterPath, QString());
        updateSaveButton();
        return;
    }
    const PrinterConfig config = PrinterConfigRecord::decode(*record);

    m_view.setText(Control::PrinterPath, config.printerName);
    m_view.setText(Control::StartCodes, PrinterConfigRecord::codesText(config.startCodes));
    m_view.setText(Control::StopCodes, PrinterConfigRecord::codesText(config.stopCodes));
    // Each box runs its click handler, so the exclusions act in this order.
    m_view.setChecked(Control::FitToPage, config.fitToPage != 0);
    m_view.setChecked(Control::ForceLandscape, config.forceLandscape == 1);
    m_view.setChecked(Control::ForcePortrait, config.forcePortrait == 1);
    m_view.setChecked(Control::NeverScale, config.neverScale == 1);
    m_view.setChecked(Control::AskForCopies, config.askForCopies == 1);
    m_view.setChecked(Control::FollowJob, config.followsJob());

    // DPI and size go to the members first, since recordFromPanel saves the members, not the label
    // texts.
    pageDpiX = config.dpiX;
    pageDpiY = config.dpiY;
    showDpi();
    pageWidthMm = config.widthMm;
    pageHeightMm = config.heightMm;
    m_view.setText(Control::PageWidthMm, QString::number(pageWidthMm));
    m_view.setText(Control::PageHeightMm, QString::number(pageHeightMm));
    showPageDots();

    // Out-of-range record values are shown corrected: copies 0 becomes 1, border -3 becomes 0, a
    // countdown of -1 becomes 10 seconds.
    m_view.setValue(Control::Copies, config.copies < 1 ? 1 : config.copies);
    m_view.setValue(Control::Border, config.border < 0 ? 0 : config.border);
    m_view.setValue(Control::CopiesAutoStartSeconds,
                    config.countdownSeconds < 0 ? defaultWaitSeconds : config.countdownSeconds);
    // A field set to the text it already held raises no change, yet the rule must see the loaded record.
    updateSaveButton();
}

void PrinterSetup::CheckPrinterAccess()
{
    const QString printerPath = m_view.text(Control::PrinterPath);
    // With no printer path the check does not start and the label keeps its text.
    if (printerPath.isEmpty())
        return;
    m_view.setText(Control::CheckResultLabel, checkingText);
    m_view.setEnabled(Control::CheckPrinterButton, false);
    m_clock.sleep(checkPauseMs);

    QString status = checkedAccess(printerPath);
    // Only a verified printer that the spooler reports as passing jobs unchanged gets the
    // raw-queue note appended.
    if (status == verifiedText && m_spooler.passesJobsUnchanged(printerPath))
        status += rawQueueText;
    m_view.setText(Control::CheckResultLabel, status);
    m_view.setEnabled(Control::CheckPrinterButton, true);
}

QString PrinterSetup::checkedAccess(const QString& printerPath)
{
    // The operator may have just added the printer.
    m_spooler.refreshPrinters();
    // A printer the spooler does not know fails before the graphic printer list is consulted.
    if (!m_spooler.printerExists(printerPath))
        return spoolerFailedText;
    const QStringList printers = m_printer.printers();
    // With no graphic printers listed the access counts as verified, and the page size and DPI are
    // left untouched.
    if (printers.isEmpty())
        return verifiedText;
    // The first name holding the path, as the print engine searches before every job.
    const auto found = std::find_if(printers.begin(), printers.end(),
                                    [&](const QString& name) { return name.contains(printerPath); });
    if (found == printers.end())
        return graphicFailedText;
    // Selects the match by its position in the list before measuring.
    m_printer.setPrinterIndex(static_cast<int>(found - printers.begin()));
    measureSelectedPrinter();
    return verifiedText;
}

void PrinterSetup::measureSelectedPrinter()
{
    // Portrait first, so width and height are measured in portrait order whatever orientation was
    // set before.
    m_printer.setOrientation(GraphicPrinter::Orientation::Portrait);
    const PageMeasure page = m_printer.measurePage();
    // A size the operator typed stays; only empty or non-positive fields take the driver's.
    if (integerIn(Control::PageWidthMm) < 1)
        m_view.setText(Control::PageWidthMm, QString::number(page.widthMm));
    if (integerIn(Control::PageHeightMm) < 1)
        m_view.setText(Control::PageHeightMm, QString::number(page.heightMm));
    // Re-read from the fields so a typed size wins over the driver's; DPI always comes from the
    // driver.
    pageWidthMm = integerIn(Control::PageWidthMm);
    pageHeightMm = integerIn(Control::PageHeightMm);
    pageDpiX = page.dpiX;
    pageDpiY = page.dpiY;
    showDpi();
    showPageDots();
}

void PrinterSetup::resetPageSize()
{
    // Emptied fields read as 0, so measureSelectedPrinter replaces them; if the check fails before
    // measuring, they stay empty.
    m_view.setText(Control::PageWidthMm, QString());
    m_view.setText(Control::PageHeightMm, QString());
    CheckPrinterAccess();
}

void PrinterSetup::UpdatePageDots()
{
    // Text that is not a whole number counts as 0.
    pageWidthMm = integerIn(Control::PageWidthMm);
    pageHeightMm = integerIn(Control::PageHeightMm);
    showPageDots();
}

void PrinterSetup::applyNeverScale()
{
    // Never scaling excludes fitting; fitting does not exclude never scaling.
    if (m_view.isChecked(Control::NeverScale))
        m_view.setChecked(Control::FitToPage, false);
    updateSaveButton();
}

void PrinterSetup::applyLandscape()
{
    if (m_view.isChecked(Control::ForceLandscape))
        m_view.setChecked(Control::ForcePortrait, false);
    updateSaveButton();
}

void PrinterSetup::applyPortrait()
{
    if (m_view.isChecked(Control::ForcePortrait))
        m_view.setChecked(Control::ForceLandscape, false);
    updateSaveButton();
}

void PrinterSetup::updateSaveButton()
{
    // Saving needs both a folder name and a printer path; the other fields may hold anything.
    m_view.setEnabled(Control::SavePrinterButton, !m_view.text(Control::PrinterFolder).isEmpty() &&
                                                      !m_view.text(Control::PrinterPath).isEmpty());
}

void PrinterSetup::SavePrinterConfig()
{
    const PrinterConfig config = recordFromPanel();

    // Refused before anything is created: a name that leads out of its folder, or a text the record
    // cannot hold. The panel stays open for a correction.
    const QString folderName = m_view.text(Control::PrinterFolder);
    // A slash would place the folder elsewhere and "." or ".." would name the base or its parent;
    // otherwise textTooLong gives an empty text when the record can hold every text.
    const QString refusal = folderName.contains(u'/') || folderName == u"." || folderName == u".."
        ? QStringLiteral("\"%1\" is not a valid folder name").arg(folderName)
        : PrinterConfigRecord::textTooLong(config);
    if (!refusal.isEmpty()) {
        m_addNote(QStringLiteral("Error: %1 - settings not saved").arg(refusal));
        return;
    }

    // An existing folder, or one that cannot be made, is passed over here.
    QDir().mkdir(withTrailingSlash(m_view.text(Control::BaseDirectory)) + folderName);

    const QString configs = m_kernel.startDirectory + QStringLiteral("PrinterConfigs");
    // PrinterConfigs is made if absent; an existing one is used as it is.
    if (!QFileInfo(configs).isDir() && !QDir().mkdir(configs)) {
        m_addNote(QStringLiteral("Error: Couldn't create <PrinterConfigs>"));
        return;
    }
    QString error;
    if (!PrinterConfigWriter::write(m_kernel.startDirectory, folderName, config, error)) {
        // The panel stays open with the operator's edits, so nothing is lost while the cause is mended.
        m_addNote(QStringLiteral("Error: ") + error);
        return;
    }

    // The refill lists a newly made folder; the panel is then hidden and saving disabled until the
    // next setup.
    RefreshFolderLists();
    m_view.setEnabled(Control::SavePrinterButton, false);
    m_view.setVisible(Control::FolderSettingsPanel, false);
}

// Copies, border, countdown, texts and boxes come from the controls; DPI and page size come from
// the members, last set by loading, measuring or a key release in a size field.
PrinterConfig PrinterSetup::recordFromPanel() const
{
    PrinterConfig config;
    config.copies = m_view.value(Control::Copies);
    config.border = m_view.value(Control::Border);
    config.countdownSeconds = m_view.value(Control::CopiesAutoStartSeconds);
    config.printerName = m_view.text(Control::PrinterPath);
    // Codes go into the record as the UTF-8 bytes of the field text.
    config.startCodes = m_view.text(Control::StartCodes).toUtf8();
    config.stopCodes = m_view.text(Control::StopCodes).toUtf8();
    config.fitToPage = m_view.isChecked(Control::FitToPage) ? 1 : 0;
    config.forceLandscape = m_view.isChecked(Control::ForceLandscape) ? 1 : 0;
    config.forcePortrait = m_view.isChecked(Control::ForcePortrait) ? 1 : 0;
    config.neverScale = m_view.isChecked(Control::NeverScale) ? 1 : 0;
    config.dpiX = pageDpiX;
    config.dpiY = pageDpiY;
    config.widthMm = pageWidthMm;
    config.heightMm = pageHeightMm;
    config.askForCopies = m_view.isChecked(Control::AskForCopies) ? 1 : 0;
    config.followJob = m_view.isChecked(Control::FollowJob) ? 1 : 0;
    return config;
}

QString PrinterSetup::defaultFolderName(const QString& printerName)
{
    // "Office Laser/2 A" becomes "Office_Laser_2_A"; backslashes are replaced too.
    QString folder = printerName;
    for (QChar& c : folder) {
        if (c == u' ' || c == u'/' || c == u'\\')
            c = u'_';
    }
    return folder;
}

int PrinterSetup::integerIn(Control edit) const
{
    bool ok = false;
    // "" and "210mm" both give 0; "210" gives 210.
    const int number = m_view.text(edit).toInt(&ok);
    return ok ? number : 0;
}

void PrinterSetup::showDpi()
{
    m_view.setText(Control::DpiXLabel, QStringLiteral("%1 dpi").arg(pageDpiX));
    m_view.setText(Control::DpiYLabel, QStringLiteral("%1 dpi").arg(pageDpiY));
}

void PrinterSetup::showPageDots()
{
    // Each dot count comes from one axis's DPI and length in millimetres: X with width, Y with
    // height.
    m_view.setText(Control::PageWidthDotsLabel,
                   QStringLiteral("%1 dots").arg(pageDots(pageDpiX, pageWidthMm)));
    m_view.setText(Control::PageHeightDotsLabel,
                   QStringLiteral("%1 dots").arg(pageDots(pageDpiY, pageHeightMm)));
}
