// The "Printers / Folders" tab: binds a print file folder to a printer by writing the folder's
// printer record; also keeps the folder lists of the setup and main tabs.
#pragma once

#include <QString>

#include <functional>

class Kernel;
struct PrinterConfig;
class Clock;
class ControlHandlers;
class GraphicPrinter;
class MainView;
class OperationDisplay;
class Spooler;
enum class Control;

class PrinterSetup {
public:
    using AddNote = std::function<void(const QString& text)>;

    PrinterSetup(MainView& view, Kernel& kernel, Spooler& spooler, GraphicPrinter& printer, Clock& clock,
                 AddNote addNote, OperationDisplay& display);

    /// Plugs this tab's handlers into the main window's registry.
    void registerHandlers(ControlHandlers& handlers);

    /// Fills both folder lists with the entries of the base directory whose names hold no dot.
    void RefreshFolderLists();
    /// A printer was picked: a new setup with a proposed folder name and the printer's page measured.
    void startSetupForPrinter();
    /// A folder was picked: its record is loaded for change.
    void loadFolderSetup();
    /// Loads the record of the folder named in PrinterFolder into the panel.
    void LoadPrinterConfig();
    /// Checks the printer in the spooler, then among the graphic printers, and measures its page.
    void CheckPrinterAccess();
    /// Forgets typed page sizes and measures again.
    void resetPageSize();
    /// Recomputes the dots from the typed page size.
    void UpdatePageDots();
    /// "Never scale" checked unchecks "fit to page".
    void applyNeverScale();
    /// The two forced orientations exclude each other.
    void applyLandscape();
    void applyPortrait();
    /// Saving needs a folder name and a printer.
    void updateSaveButton();
    /// Creates the print file folder and writes its record.
    void SavePrinterConfig();

    /// The folder name proposed for a printer: blanks, "/" and "\" become "_".
    static QString defaultFolderName(const QString& printerName);

    /// The page as last measured or loaded; what a save stores.
    qint32 pageDpiX = 0;
    qint32 pageDpiY = 0;
    qint32 pageWidthMm = 0;
    qint32 pageHeightMm = 0;

private:
    /// The check's two stages and the measuring; returns the status text. A failed stage changes nothing.
    QString checkedAccess(const QString& printerPath);
    void measureSelectedPrinter();
    /// The record the panel shows, with the page as last measured or loaded.
    PrinterConfig recordFromPanel() const;
    /// The integer in an edit; 0 when it holds no number.
    int integerIn(Control edit) const;
    void showDpi();
    void showPageDots();

    MainView& m_view;
    Kernel& m_kernel;
    Spooler& m_spooler;
    GraphicPrinter& m_printer;
    Clock& m_clock;
    AddNote m_addNote;
    OperationDisplay& m_display;
};
