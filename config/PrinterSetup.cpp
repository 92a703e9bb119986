// The "Printers / Folders" tab.
#include "config/PrinterSetup.h"

#include "engine/ControlHandlers.h"
#include "engine/Kernel.h"
#include "engine/PageDots.h"
#include "engine/PrinterConfig.h"
#include "engine/PrinterConfigRecord.h"
#include "engine/PrinterConfigWriter.h"
#include "engine/ReadPrinterConfig.h"
#include "platform/Clock.h"
#include "platform/GraphicPrinter.h"
#include "platform/MainView.h"
#include "platform/Spooler.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace {
constexpr int checkPauseMs = 500;
/// Printer names this long or longer get no proposed folder.
constexpr int longestPrinterName = 1023;
constexpr int defaultWaitSeconds = 10;

const QString checkingText = QStringLiteral("Checking printer access - please wait...");
const QString spoolerFailedText = QStringLiteral("Printer access through WinAPI failed !");
const QString graphicFailedText = QStringLiteral("Printer access through VCL failed - No graphic printing !");
const QString verifiedText = QStringLiteral("Printer access verified !");

/// Edits and spin fields whose every change re-runs the save-button rule.
constexpr Control saveRuleSources[] = {Control::EDprinterDir, Control::EDprinterPath,  Control::EDstart,
                                       Control::EDstop,       Control::EDwidthmm,      Control::EDheightmm,
                                       Control::SEcopies,     Control::SEborder,       Control::SEwait2autostart};
} // namespace

PrinterSetup::PrinterSetup(MainView& view, C_Kernel& kernel, Spooler& spooler, GraphicPrinter& printer,
                           Clock& clock, AddNote addNote, std::function<void()> showOperationState)
    : m_view(view), m_kernel(kernel), m_spooler(spooler), m_printer(printer), m_clock(clock),
      m_addNote(std::move(addNote)), m_showOperationState(std::move(showOperationState))
{
}

void PrinterSetup::registerHandlers(ControlHandlers& handlers)
{
    handlers.onItemPicked(Control::LBprinters, [this] { LBprintersClick(); });
    handlers.onItemPicked(Control::LBfolders, [this] { LBfoldersClick(); });
    handlers.onClicked(Control::BNcheckPrinter, [this] { CheckPrinterAccess(); });
    handlers.onClicked(Control::BNreset, [this] { BNresetClick(); });
    handlers.onClicked(Control::BNaddPrinter, [this] { SavePrinterConfig(); });
    handlers.onClicked(Control::CBnever, [this] { CBneverClick(); });
    handlers.onClicked(Control::CBlandscape, [this] { CBlandscapeClick(); });
    handlers.onClicked(Control::CBportrait, [this] { CBportraitClick(); });
    handlers.onClicked(Control::CBstretch1, [this] { CBstretch1Click(); });
    handlers.onKeyReleased(Control::EDwidthmm, [this] { UpdatePageDots(); });
    handlers.onKeyReleased(Control::EDheightmm, [this] { UpdatePageDots(); });
    for (Control source : saveRuleSources)
        handlers.onChanged(source, [this] { EDprinterDirChange(); });
}

void PrinterSetup::RefreshFolderLists()
{
    QStringList folders;
    const QDir base(m_view.text(Control::EDbaseDir));
    if (base.exists()) {
        // Directories and files alike, in the file system's order; any name with a dot is skipped.
        const QStringList entries = base.entryList(QDir::AllEntries | QDir::Hidden | QDir::System, QDir::Unsorted);
        for (const QString& name : entries) {
            if (!name.contains(u'.'))
                folders.append(name);
        }
    }
    m_view.setItems(Control::LBfolders, folders);
    m_view.setItems(Control::LBfolders2, folders);
    m_view.setSelectedIndex(Control::LBfolders, -1);
}

void PrinterSetup::LBprintersClick()
{
    const int index = m_view.selectedIndex(Control::LBprinters);
    const QStringList printers = m_view.items(Control::LBprinters);
    if (index < 0 || index >= printers.size())
        return;
    const QString printerName = printers.at(index);
    m_view.setText(Control::EDprinterPath, printerName);
    const QString folder = defaultFolderName(printerName);
    if (folder.isEmpty() || folder.size() > longestPrinterName)
        return;
    m_view.setText(Control::EDprinterDir, folder);
    m_view.setText(Control::EDstart, QString());
    m_view.setText(Control::EDstop, QString());
    m_view.setSelectedIndex(Control::LBfolders, -1);
    m_view.setVisible(Control::PanelFolderSettings, true);
    EDprinterDirChange();
    BNresetClick();
}

void PrinterSetup::LBfoldersClick()
{
    const int index = m_view.selectedIndex(Control::LBfolders);
    const QStringList folders = m_view.items(Control::LBfolders);
    if (index >= 0 && index < folders.size()) {
        m_view.setText(Control::EDprinterDir, folders.at(index));
        LoadPrinterConfig();
    }
    if (m_showOperationState)
        m_showOperationState();
    m_view.setSelectedIndex(Control::LBprinters, -1);
    m_view.setVisible(Control::PanelFolderSettings, true);
}

void PrinterSetup::LoadPrinterConfig()
{
    QFile file(printerConfigPath(m_kernel.StartDirectory, m_view.text(Control::EDprinterDir)));
    if (!file.open(QIODevice::ReadWrite | QIODevice::ExistingOnly)) {
        m_view.setText(Control::EDprinterPath, QString());
        EDprinterDirChange();
        return;
    }
    const PrinterConfig config = PrinterConfigRecord::decode(file.read(PrinterConfig::recordSize));
    file.close();

    m_view.setText(Control::EDprinterPath, config.printerName);
    m_view.setText(Control::EDstart, config.startCodes);
    m_view.setText(Control::EDstop, config.stopCodes);
    // Each box runs its click handler, so the exclusions act in this order.
    m_view.setChecked(Control::CBstretch1, config.fitToPage != 0);
    m_view.setChecked(Control::CBlandscape, config.forceLandscape == 1);
    m_view.setChecked(Control::CBportrait, config.forcePortrait == 1);
    m_view.setChecked(Control::CBnever, config.neverScale == 1);
    m_view.setChecked(Control::CBask4copies, config.askForCopies == 1);

    pageDpiX = config.dpiX;
    pageDpiY = config.dpiY;
    showDpi();
    pageWidthMm = config.widthMm;
    pageHeightMm = config.heightMm;
    m_view.setText(Control::EDwidthmm, QString::number(pageWidthMm));
    m_view.setText(Control::EDheightmm, QString::number(pageHeightMm));
    showPageDots();

    m_view.setValue(Control::SEcopies, config.copies < 1 ? 1 : config.copies);
    m_view.setValue(Control::SEborder, config.border < 0 ? 0 : config.border);
    m_view.setValue(Control::SEwait2autostart, config.countdownSeconds < 0 ? defaultWaitSeconds : config.countdownSeconds);
    // A field set to the text it already held raises no change, yet the rule must see the loaded record.
    EDprinterDirChange();
}

void PrinterSetup::CheckPrinterAccess()
{
    const QString printerPath = m_view.text(Control::EDprinterPath);
    if (printerPath.isEmpty())
        return;
    m_view.setText(Control::LBcheck, checkingText);
    m_view.setEnabled(Control::BNcheckPrinter, false);
    m_clock.sleep(checkPauseMs);

    const QString status = checkedAccess(printerPath);
    m_view.setText(Control::LBcheck, status);
    m_view.setEnabled(Control::BNcheckPrinter, true);
}

QString PrinterSetup::checkedAccess(const QString& printerPath)
{
    if (!m_spooler.printerExists(printerPath))
        return spoolerFailedText;
    const QStringList printers = m_printer.printers();
    if (printers.isEmpty())
        return verifiedText;
    // The first name holding the path, as the print engine searches before every job.
    const auto found = std::find_if(printers.begin(), printers.end(),
                                    [&](const QString& name) { return name.contains(printerPath); });
    if (found == printers.end())
        return graphicFailedText;
    m_printer.setPrinterIndex(static_cast<int>(found - printers.begin()));
    measureSelectedPrinter();
    return verifiedText;
}

void PrinterSetup::measureSelectedPrinter()
{
    m_printer.setOrientation(GraphicPrinter::Orientation::Portrait);
    const PageMeasure page = m_printer.measurePage();
    // A size the operator typed stays; only empty or non-positive fields take the driver's.
    if (integerIn(Control::EDwidthmm) < 1)
        m_view.setText(Control::EDwidthmm, QString::number(page.widthMm));
    if (integerIn(Control::EDheightmm) < 1)
        m_view.setText(Control::EDheightmm, QString::number(page.heightMm));
    pageWidthMm = integerIn(Control::EDwidthmm);
    pageHeightMm = integerIn(Control::EDheightmm);
    pageDpiX = page.dpiX;
    pageDpiY = page.dpiY;
    showDpi();
    showPageDots();
}

void PrinterSetup::BNresetClick()
{
    m_view.setText(Control::EDwidthmm, QString());
    m_view.setText(Control::EDheightmm, QString());
    CheckPrinterAccess();
}

void PrinterSetup::UpdatePageDots()
{
    pageWidthMm = integerIn(Control::EDwidthmm);
    pageHeightMm = integerIn(Control::EDheightmm);
    showPageDots();
}

void PrinterSetup::CBneverClick()
{
    // Never scaling excludes fitting; fitting does not exclude never scaling.
    if (m_view.isChecked(Control::CBnever))
        m_view.setChecked(Control::CBstretch1, false);
    EDprinterDirChange();
}

void PrinterSetup::CBlandscapeClick()
{
    if (m_view.isChecked(Control::CBlandscape))
        m_view.setChecked(Control::CBportrait, false);
    EDprinterDirChange();
}

void PrinterSetup::CBportraitClick()
{
    if (m_view.isChecked(Control::CBportrait))
        m_view.setChecked(Control::CBlandscape, false);
    EDprinterDirChange();
}

void PrinterSetup::CBstretch1Click()
{
    EDprinterDirChange();
}

void PrinterSetup::EDprinterDirChange()
{
    m_view.setEnabled(Control::BNaddPrinter, !m_view.text(Control::EDprinterDir).isEmpty()
                                                 && !m_view.text(Control::EDprinterPath).isEmpty());
}

void PrinterSetup::SavePrinterConfig()
{
    const PrinterConfig config = recordFromPanel();

    // Refused before anything is created: a name that leads out of its folder, or a text the record
    // cannot hold. The panel stays open for a correction.
    const QString folderName = m_view.text(Control::EDprinterDir);
    const QString refusal = folderName.contains(u'/') || folderName == u"." || folderName == u".."
        ? QStringLiteral("\"%1\" is not a valid folder name").arg(folderName)
        : PrinterConfigRecord::textTooLong(config);
    if (!refusal.isEmpty()) {
        m_addNote(QStringLiteral("Error: %1 - settings not saved").arg(refusal));
        return;
    }

    QString baseDirectory = m_view.text(Control::EDbaseDir);
    if (!baseDirectory.endsWith(u'/'))
        baseDirectory += u'/';
    // An existing folder, or one that cannot be made, is passed over here.
    QDir().mkdir(baseDirectory + folderName);

    const QString configs = m_kernel.StartDirectory + QStringLiteral("PrinterConfigs");
    if (!QFileInfo(configs).isDir() && !QDir().mkdir(configs)) {
        m_addNote(QStringLiteral("Error: Couldn't create <PrinterConfigs>"));
        return;
    }
    QString error;
    if (!PrinterConfigWriter::write(m_kernel.StartDirectory, folderName, config, error))
        m_addNote(QStringLiteral("Error: ") + error);

    RefreshFolderLists();
    m_view.setEnabled(Control::BNaddPrinter, false);
    m_view.setVisible(Control::PanelFolderSettings, false);
}

PrinterConfig PrinterSetup::recordFromPanel() const
{
    PrinterConfig config;
    config.copies = m_view.value(Control::SEcopies);
    config.border = m_view.value(Control::SEborder);
    config.countdownSeconds = m_view.value(Control::SEwait2autostart);
    config.printerName = m_view.text(Control::EDprinterPath);
    config.startCodes = m_view.text(Control::EDstart);
    config.stopCodes = m_view.text(Control::EDstop);
    config.fitToPage = m_view.isChecked(Control::CBstretch1) ? 1 : 0;
    config.forceLandscape = m_view.isChecked(Control::CBlandscape) ? 1 : 0;
    config.forcePortrait = m_view.isChecked(Control::CBportrait) ? 1 : 0;
    config.neverScale = m_view.isChecked(Control::CBnever) ? 1 : 0;
    config.dpiX = pageDpiX;
    config.dpiY = pageDpiY;
    config.widthMm = pageWidthMm;
    config.heightMm = pageHeightMm;
    config.askForCopies = m_view.isChecked(Control::CBask4copies) ? 1 : 0;
    return config;
}

QString PrinterSetup::defaultFolderName(const QString& printerName)
{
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
    const int number = m_view.text(edit).toInt(&ok);
    return ok ? number : 0;
}

void PrinterSetup::showDpi()
{
    m_view.setText(Control::LBdpiX, QStringLiteral("%1 dpi").arg(pageDpiX));
    m_view.setText(Control::LBdpiY, QStringLiteral("%1 dpi").arg(pageDpiY));
}

void PrinterSetup::showPageDots()
{
    m_view.setText(Control::LBwidthdots, QStringLiteral("%1 dots").arg(pageDots(pageDpiX, pageWidthMm)));
    m_view.setText(Control::LBheightdots, QStringLiteral("%1 dots").arg(pageDots(pageDpiY, pageHeightMm)));
}
