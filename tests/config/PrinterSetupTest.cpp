/*
 * Drives PrinterSetup through its registered handlers, in a temporary start and base directory,
 * with FakeSpooler, FakeGraphicPrinter and FakeClock. Records are written with PrinterConfigWriter
 * and read back with ReadPrinterConfig to check what a save stored. The helpers act like the
 * operator: pickPrinter and pickFolder select a row and dispatch ItemPicked, type dispatches
 * KeyReleased, and click toggles boxes through the view or dispatches Clicked for the three
 * buttons. The tests cover folder-name proposals, page size and dot counts, the printer check
 * stage by stage, box exclusions, the save rule, loading and clamping records, failed saves and
 * folder listing.
 */
#include "config/PrinterSetup.h"
#include "core/ControlHandlers.h"
#include "core/Kernel.h"
#include "engine/PrinterConfigWriter.h"
#include "engine/ReadPrinterConfig.h"
#include "tests/fakes/FakeOperationDisplay.h"
#include "tests/fakes/FakeClock.h"
#include "tests/fakes/FakeGraphicPrinter.h"
#include "tests/fakes/FakeMainView.h"
#include "tests/fakes/FakeSpooler.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class PrinterSetupTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        ASSERT_TRUE(QDir(m_dir.path()).mkpath(QStringLiteral("start")));
        ASSERT_TRUE(QDir(m_dir.path()).mkpath(QStringLiteral("base")));
        m_kernel.startDirectory = m_dir.filePath(QStringLiteral("start/"));
        m_view.setText(Control::BaseDirectory, m_dir.filePath(QStringLiteral("base/")));
        // click() toggles boxes only through the view, so these links are what deliver Clicked and
        // Changed events to PrinterSetup.
        m_view.onClick = [this](Control control) { m_handlers.dispatch(ControlHandlers::Event::Clicked, control); };
        m_view.onChange = [this](Control control) { m_handlers.dispatch(ControlHandlers::Event::Changed, control); };
        m_setup.registerHandlers(m_handlers);
        // Office and Laser are known to the spooler, the graphic printer and the printer list
        // alike, so a check on either one passes.
        setPrinters({QStringLiteral("Office"), QStringLiteral("Laser")});
        // The tests below read this measure as 210 x 297 mm at 600 x 600 dpi.
        m_graphic.setMeasure({210, 297, 600, 600});
    }

    void setPrinters(const QStringList& names)
    {
        for (const QString& name : names)
            m_spooler.addPrinter(name);
        m_graphic.setPrinters(names);
        m_view.setItems(Control::PrinterList, names);
    }
    void pickPrinter(const QString& name)
    {
        // A name that is not listed gives indexOf -1, so nothing is selected. The cast narrows
        // Qt's qsizetype index to int.
        m_view.setSelectedIndex(Control::PrinterList,
                                static_cast<int>(m_view.items(Control::PrinterList).indexOf(name)));
        m_handlers.dispatch(ControlHandlers::Event::ItemPicked, Control::PrinterList);
    }
    void pickFolder(const QString& name)
    {
        // The lists are refreshed first, so a folder made just before the pick can be found.
        m_setup.RefreshFolderLists();
        m_view.setSelectedIndex(Control::FolderList,
                                static_cast<int>(m_view.items(Control::FolderList).indexOf(name)));
        m_handlers.dispatch(ControlHandlers::Event::ItemPicked, Control::FolderList);
    }
    void type(Control edit, const QString& text)
    {
        m_view.setText(edit, text);
        m_handlers.dispatch(ControlHandlers::Event::KeyReleased, edit);
    }
    void click(Control control)
    {
        // The three buttons take a Clicked dispatch. Every other control is a check box, and it is
        // toggled through the view so that its Changed handler runs.
        if (control != Control::CheckPrinterButton && control != Control::ResetPageButton &&
            control != Control::SavePrinterButton)
            m_view.setChecked(control, !m_view.isChecked(control));
        else
            m_handlers.dispatch(ControlHandlers::Event::Clicked, control);
    }
    void writeRecord(const QString& folder, const PrinterConfig& config)
    {
        QString error;
        // The record goes under the start directory, and the matching base folder is created, so
        // the folder shows up in the folder list.
        ASSERT_TRUE(PrinterConfigWriter::write(m_kernel.startDirectory, folder, config, error))
            << error.toStdString();
        ASSERT_TRUE(QDir(m_dir.path()).mkpath(QStringLiteral("base/") + folder));
    }
    PrinterConfig savedRecord(const QString& folder)
    {
        // A separate Kernel reads the record, so m_kernel's current record is left untouched.
        Kernel reader;
        reader.startDirectory = m_kernel.startDirectory;
        EXPECT_TRUE(ReadPrinterConfig(reader, folder));
        return reader.current;
    }
    QString basePath(const QString& name) const { return m_dir.filePath(QStringLiteral("base/") + name); }

    QTemporaryDir m_dir;
    Kernel m_kernel;
    FakeMainView m_view;
    FakeSpooler m_spooler;
    FakeGraphicPrinter m_graphic;
    FakeClock m_clock;
    ControlHandlers m_handlers;
    QStringList m_notes;
    FakeOperationDisplay m_display;
    PrinterSetup m_setup{m_view,
                         m_kernel,
                         m_spooler,
                         m_graphic,
                         m_clock,
                         [this](const QString& text) { m_notes.append(text); },
                         m_display};
};

TEST_F(PrinterSetupTest, APrinterPickProposesAFolderNameEmptiesTheCodesAndMeasures)
{
    struct Case {
        QString printer;
        QString folder;
    };
    // Backslashes, slashes and spaces become underscores, and dots stay. The first name is the C++
    // form of \\srv\Laser Jet, which gives __srv_Laser_Jet.
    const Case cases[] = {
        {QStringLiteral("\\\\srv\\Laser Jet"), QStringLiteral("__srv_Laser_Jet")},
        {QStringLiteral("Office/Color 2"), QStringLiteral("Office_Color_2")},
        {QStringLiteral("HP LaserJet 4.0"), QStringLiteral("HP_LaserJet_4.0")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.printer.toStdString());
        setPrinters({c.printer});
        // The codes and width set here must all be replaced by the pick: codes cleared, size taken
        // from the measure.
        m_view.setText(Control::StartCodes, QStringLiteral("<ESC>E"));
        m_view.setText(Control::StopCodes, QStringLiteral("<FF>"));
        m_view.setText(Control::PageWidthMm, QStringLiteral("100"));
        m_view.setVisible(Control::FolderSettingsPanel, false);

        pickPrinter(c.printer);
        EXPECT_EQ(m_view.text(Control::PrinterPath), c.printer);
        EXPECT_EQ(m_view.text(Control::PrinterFolder), c.folder);
        EXPECT_TRUE(m_view.text(Control::StartCodes).isEmpty());
        EXPECT_TRUE(m_view.text(Control::StopCodes).isEmpty());
        EXPECT_EQ(m_view.text(Control::PageWidthMm), QStringLiteral("210"));
        EXPECT_EQ(m_view.text(Control::PageHeightMm), QStringLiteral("297"));
        EXPECT_EQ(m_view.text(Control::CheckResultLabel), QStringLiteral("Printer access verified !"));
        EXPECT_TRUE(m_view.isVisible(Control::FolderSettingsPanel));
        EXPECT_TRUE(m_view.isEnabled(Control::SavePrinterButton));
    }
}

TEST_F(PrinterSetupTest, AFolderNameWithADotIsSavedButNeverListed)
{
    setPrinters({QStringLiteral("HP LaserJet 4.0")});
    pickPrinter(QStringLiteral("HP LaserJet 4.0"));
    click(Control::SavePrinterButton);

    EXPECT_TRUE(QFileInfo(basePath(QStringLiteral("HP_LaserJet_4.0"))).isDir());
    EXPECT_EQ(savedRecord(QStringLiteral("HP_LaserJet_4.0")).printerName, QStringLiteral("HP LaserJet 4.0"));
    // The record and the folder exist on disk, but the folder list leaves out names with a dot.
    EXPECT_FALSE(m_view.items(Control::FolderList).contains(QStringLiteral("HP_LaserJet_4.0")));
}

TEST_F(PrinterSetupTest, TheDotsFollowTheMeasuredResolutionAndTheTypedSize)
{
    pickPrinter(QStringLiteral("Laser"));
    EXPECT_EQ(m_view.text(Control::DpiXLabel), QStringLiteral("600 dpi"));
    EXPECT_EQ(m_view.text(Control::DpiYLabel), QStringLiteral("600 dpi"));
    // Dots are mm / 25.4 × dpi, rounded down. 210 mm at 600 dpi is 4960.6, so 4960, and 297 mm is
    // 7015.7, so 7015.
    EXPECT_EQ(m_view.text(Control::PageWidthDotsLabel), QStringLiteral("4960 dots"));
    EXPECT_EQ(m_view.text(Control::PageHeightDotsLabel), QStringLiteral("7015 dots"));

    m_graphic.setMeasure({210, 297, 300, 300});
    click(Control::CheckPrinterButton);
    type(Control::PageWidthMm, QStringLiteral("100"));
    // After a check at 300 dpi, 100 mm gives 1181.1, so 1181. pageWidthMm follows the typed value.
    EXPECT_EQ(m_view.text(Control::PageWidthDotsLabel), QStringLiteral("1181 dots"));
    EXPECT_EQ(m_setup.pageWidthMm, 100);

    // Not a number counts as 0.
    type(Control::PageHeightMm, QStringLiteral("x"));
    EXPECT_EQ(m_view.text(Control::PageHeightDotsLabel), QStringLiteral("0 dots"));
}

TEST_F(PrinterSetupTest, ACheckKeepsTypedSizesAndResetTakesTheDriversAgain)
{
    pickPrinter(QStringLiteral("Laser"));
    m_view.setText(Control::PageWidthMm, QStringLiteral("100"));
    m_view.setText(Control::PageHeightMm, QStringLiteral("0"));
    click(Control::CheckPrinterButton);
    EXPECT_EQ(m_view.text(Control::PageWidthMm), QStringLiteral("100"));
    // A typed non-zero width survives the check, while the 0 height is replaced by the driver's
    // 297.
    EXPECT_EQ(m_view.text(Control::PageHeightMm), QStringLiteral("297"));
    EXPECT_EQ(m_setup.pageWidthMm, 100);

    // Reset takes the driver's size again, even over a typed width.
    click(Control::ResetPageButton);
    EXPECT_EQ(m_view.text(Control::PageWidthMm), QStringLiteral("210"));
    EXPECT_EQ(m_setup.pageWidthMm, 210);
}

TEST_F(PrinterSetupTest, TheCheckReportsEachStageAndAFailedStageKeepsThePage)
{
    m_spooler.addPrinter(QStringLiteral("Spooler only"));
    pickPrinter(QStringLiteral("Laser"));
    // The measure changes to 1200 dpi, but the failed checks below must keep the 600 dpi page from
    // the Laser pick.
    m_graphic.setMeasure({216, 279, 1200, 1200});

    struct Case {
        QString printerPath;
        QString status;
    };
    const Case cases[] = {
        {QStringLiteral("Unknown"), QStringLiteral("Printer access through CUPS failed !")},
        {QStringLiteral("Spooler only"), QStringLiteral("Printer access for graphic printing failed - No graphic printing !")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.printerPath.toStdString());
        m_view.setText(Control::PrinterPath, c.printerPath);
        const int refreshes = m_spooler.refreshes();
        // The reset button also runs the check. Each check refreshes the spooler's printer list
        // once before the lookup.
        click(Control::ResetPageButton);
        // A printer added to the print system a moment ago counts.
        EXPECT_EQ(m_spooler.refreshes(), refreshes + 1);
        EXPECT_EQ(m_view.text(Control::CheckResultLabel), c.status);
        EXPECT_TRUE(m_view.isEnabled(Control::CheckPrinterButton));
        EXPECT_EQ(m_view.text(Control::DpiXLabel), QStringLiteral("600 dpi"));
        EXPECT_EQ(m_view.text(Control::PageWidthDotsLabel), QStringLiteral("4960 dots"));
    }
    // The save goes to the Laser folder proposed earlier, with the path typed last and the page
    // values from the earlier pick.
    click(Control::SavePrinterButton);
    const PrinterConfig saved = savedRecord(QStringLiteral("Laser"));
    EXPECT_EQ(saved.dpiX, 600);
    EXPECT_EQ(saved.widthMm, 210);
    EXPECT_EQ(saved.printerName, QStringLiteral("Spooler only"));
}

TEST_F(PrinterSetupTest, AQueueWithoutDriverIsVerifiedWithAWarningThatPdfReachesItUnconverted)
{
    setPrinters({QStringLiteral("Laser"), QStringLiteral("Label raw")});
    m_spooler.markRawQueue(QStringLiteral("Label raw"));
    pickPrinter(QStringLiteral("Label raw"));
    // A raw queue still passes and is still measured, but the verdict carries the PDF warning.
    // Picking Laser again drops it.
    EXPECT_EQ(m_view.text(Control::CheckResultLabel),
              QStringLiteral("Printer access verified ! Raw queue: PDF goes unconverted - see help"));
    EXPECT_EQ(m_view.text(Control::DpiXLabel), QStringLiteral("600 dpi"));

    pickPrinter(QStringLiteral("Laser"));
    EXPECT_EQ(m_view.text(Control::CheckResultLabel), QStringLiteral("Printer access verified !"));
}

TEST_F(PrinterSetupTest, TheCheckPausesSelectsTheFirstGraphicPrinterHoldingThePathAndSkipsAnEmptyPath)
{
    setPrinters({QStringLiteral("Big Laser"), QStringLiteral("Laser")});
    // The graphic list holds Office, Big Laser and Laser. Big Laser, at index 1, is the first
    // whose name contains "Laser", so it is chosen ahead of the exact name at index 2. The check
    // pauses once for 500 ms.
    m_graphic.setPrinters({QStringLiteral("Office"), QStringLiteral("Big Laser"), QStringLiteral("Laser")});
    m_view.setText(Control::PrinterPath, QStringLiteral("Laser"));
    click(Control::CheckPrinterButton);
    EXPECT_EQ(m_graphic.printerIndex(), 1);
    EXPECT_EQ(m_clock.sleeps(), std::vector<int>{500});

    // An empty path skips the check entirely: no pause is added and the label keeps "...".
    m_view.setText(Control::PrinterPath, QString());
    m_view.setText(Control::CheckResultLabel, QStringLiteral("..."));
    click(Control::CheckPrinterButton);
    EXPECT_EQ(m_view.text(Control::CheckResultLabel), QStringLiteral("..."));
    EXPECT_EQ(m_clock.sleeps().size(), 1U);

    // No graphic printers at all: the spooler's word is enough, nothing is measured.
    m_graphic.setPrinters({});
    m_view.setText(Control::PrinterPath, QStringLiteral("Laser"));
    m_view.setText(Control::PageWidthMm, QString());
    click(Control::CheckPrinterButton);
    EXPECT_EQ(m_view.text(Control::CheckResultLabel), QStringLiteral("Printer access verified !"));
    EXPECT_TRUE(m_view.text(Control::PageWidthMm).isEmpty());
}

TEST_F(PrinterSetupTest, ImageBoxesExcludeOneAnotherAsTheOperatorExpects)
{
    pickPrinter(QStringLiteral("Laser"));
    // NeverScale clears FitToPage, but FitToPage leaves NeverScale checked. Landscape and portrait
    // clear each other, so the last one clicked wins.
    click(Control::FitToPage);
    click(Control::NeverScale);
    EXPECT_FALSE(m_view.isChecked(Control::FitToPage));
    click(Control::FitToPage);
    EXPECT_TRUE(m_view.isChecked(Control::NeverScale));
    EXPECT_TRUE(m_view.isChecked(Control::FitToPage));

    click(Control::ForceLandscape);
    click(Control::ForcePortrait);
    EXPECT_FALSE(m_view.isChecked(Control::ForceLandscape));
    click(Control::ForceLandscape);
    EXPECT_FALSE(m_view.isChecked(Control::ForcePortrait));

    click(Control::SavePrinterButton);
    const PrinterConfig saved = savedRecord(QStringLiteral("Laser"));
    EXPECT_EQ(saved.fitToPage, 1);
    EXPECT_EQ(saved.neverScale, 1);
    EXPECT_EQ(saved.forceLandscape, 1);
    EXPECT_EQ(saved.forcePortrait, 0);
}

TEST_F(PrinterSetupTest, SaveIsPossibleExactlyWithAFolderNameAndAPrinter)
{
    pickPrinter(QStringLiteral("Laser"));
    EXPECT_TRUE(m_view.isEnabled(Control::SavePrinterButton));
    // Setting the text alone fires Changed through onChange, and the save rule runs on each
    // change.
    m_view.setText(Control::PrinterFolder, QString());
    EXPECT_FALSE(m_view.isEnabled(Control::SavePrinterButton));
    m_view.setText(Control::PrinterFolder, QStringLiteral("L"));
    EXPECT_TRUE(m_view.isEnabled(Control::SavePrinterButton));
    m_view.setText(Control::PrinterPath, QString());
    EXPECT_FALSE(m_view.isEnabled(Control::SavePrinterButton));

    // The ask-for-copies box does not run the rule; the image boxes do.
    m_view.setEnabled(Control::SavePrinterButton, true);
    click(Control::AskForCopies);
    EXPECT_TRUE(m_view.isEnabled(Control::SavePrinterButton));
    click(Control::ForcePortrait);
    EXPECT_FALSE(m_view.isEnabled(Control::SavePrinterButton));
}

TEST_F(PrinterSetupTest, AFolderWithoutRecordEmptiesThePrinterPathAndKeepsTheRest)
{
    PrinterConfig config;
    config.printerName = QStringLiteral("Laser");
    config.copies = 7;
    config.border = 40;
    config.countdownSeconds = 20;
    writeRecord(QStringLiteral("Kept"), config);
    pickFolder(QStringLiteral("Kept"));
    EXPECT_EQ(m_view.text(Control::PrinterPath), QStringLiteral("Laser"));
    EXPECT_TRUE(m_view.isEnabled(Control::SavePrinterButton));

    // This folder has no record. The path is emptied and save is disabled, but the numbers loaded
    // from Kept stay in the fields.
    ASSERT_TRUE(QDir(m_dir.path()).mkpath(QStringLiteral("base/Orphan")));
    pickFolder(QStringLiteral("Orphan"));
    EXPECT_TRUE(m_view.text(Control::PrinterPath).isEmpty());
    EXPECT_FALSE(m_view.isEnabled(Control::SavePrinterButton));
    EXPECT_EQ(m_view.text(Control::PrinterFolder), QStringLiteral("Orphan"));
    EXPECT_EQ(m_view.value(Control::Copies), 7);
    EXPECT_EQ(m_view.value(Control::Border), 40);
    EXPECT_EQ(m_view.value(Control::CopiesAutoStartSeconds), 20);
    EXPECT_TRUE(m_view.isVisible(Control::FolderSettingsPanel));
    EXPECT_EQ(m_view.selectedIndex(Control::PrinterList), -1) << "no printer named";
    EXPECT_EQ(m_display.stateShown, 2);
}

TEST_F(PrinterSetupTest, ALoadedRecordIsClampedByTheSetupAndItsFields)
{
    struct Case {
        qint32 copies, border, countdown;
        int shownCopies, shownBorder, shownCountdown;
    };
    // From the cases: copies go to 1..100 and border to 0..9999. A negative countdown shows 10, 0
    // shows 1, and anything above 99 shows 99.
    const Case cases[] = {
        {0, -3, -5, 1, 0, 10},
        {-2, 0, 0, 1, 0, 1},
        {250, 20000, 150, 100, 9999, 99},
        {3, 12, 30, 3, 12, 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.copies);
        PrinterConfig config;
        config.printerName = QStringLiteral("Laser");
        config.copies = c.copies;
        config.border = c.border;
        config.countdownSeconds = c.countdown;
        writeRecord(QStringLiteral("Clamped"), config);
        pickFolder(QStringLiteral("Clamped"));
        EXPECT_EQ(m_view.value(Control::Copies), c.shownCopies);
        EXPECT_EQ(m_view.value(Control::Border), c.shownBorder);
        EXPECT_EQ(m_view.value(Control::CopiesAutoStartSeconds), c.shownCountdown);
    }
}

TEST_F(PrinterSetupTest, ALoadedRecordFillsThePanelWithItsBoxesInOrder)
{
    PrinterConfig config;
    config.printerName = QStringLiteral("Laser");
    config.startCodes = "<ESC>E";
    config.stopCodes = "<FF>";
    // Any non-zero flag counts as checked, so fitToPage 2 is checked until NeverScale clears it.
    config.fitToPage = 2;
    config.forceLandscape = 1;
    config.forcePortrait = 1;
    config.neverScale = 1;
    config.askForCopies = 1;
    config.dpiX = 300;
    config.dpiY = 600;
    config.widthMm = 100;
    config.heightMm = 200;
    writeRecord(QStringLiteral("Full"), config);
    pickFolder(QStringLiteral("Full"));

    EXPECT_EQ(m_view.text(Control::StartCodes), QStringLiteral("<ESC>E"));
    EXPECT_EQ(m_view.text(Control::StopCodes), QStringLiteral("<FF>"));
    // Never-scale is set last and clears fit-to-page; portrait comes after landscape and wins.
    EXPECT_FALSE(m_view.isChecked(Control::FitToPage));
    EXPECT_TRUE(m_view.isChecked(Control::NeverScale));
    EXPECT_FALSE(m_view.isChecked(Control::ForceLandscape));
    EXPECT_TRUE(m_view.isChecked(Control::ForcePortrait));
    EXPECT_TRUE(m_view.isChecked(Control::AskForCopies));
    EXPECT_EQ(m_view.text(Control::DpiXLabel), QStringLiteral("300 dpi"));
    EXPECT_EQ(m_view.text(Control::DpiYLabel), QStringLiteral("600 dpi"));
    EXPECT_EQ(m_view.text(Control::PageWidthMm), QStringLiteral("100"));
    EXPECT_EQ(m_view.text(Control::PageWidthDotsLabel), QStringLiteral("1181 dots"));
    // 200 mm at 600 dpi is 4724.4, so 4724, and 100 mm at 300 dpi gives 1181.
    EXPECT_EQ(m_view.text(Control::PageHeightDotsLabel), QStringLiteral("4724 dots"));
}

TEST_F(PrinterSetupTest, ASaveWritesTheRecordListsTheFolderAndClosesThePanel)
{
    pickPrinter(QStringLiteral("Laser"));
    m_view.setText(Control::PrinterFolder, QStringLiteral("Invoices"));
    m_view.setText(Control::StartCodes, QStringLiteral("<ESC>E"));
    m_view.setValue(Control::Copies, 2);
    m_view.setValue(Control::Border, 30);
    m_view.setValue(Control::CopiesAutoStartSeconds, 15);
    click(Control::AskForCopies);
    click(Control::SavePrinterButton);

    // A successful save lists the folder in both lists, closes the panel, disables save, and
    // stores the measured dpi and height along with the typed fields.
    EXPECT_TRUE(m_view.items(Control::FolderList).contains(QStringLiteral("Invoices")));
    EXPECT_TRUE(m_view.items(Control::MainFolderList).contains(QStringLiteral("Invoices")));
    EXPECT_FALSE(m_view.isVisible(Control::FolderSettingsPanel));
    EXPECT_FALSE(m_view.isEnabled(Control::SavePrinterButton));
    const PrinterConfig saved = savedRecord(QStringLiteral("Invoices"));
    EXPECT_EQ(saved.printerName, QStringLiteral("Laser"));
    EXPECT_EQ(saved.startCodes, QByteArray("<ESC>E"));
    EXPECT_EQ(saved.copies, 2);
    EXPECT_EQ(saved.border, 30);
    EXPECT_EQ(saved.countdownSeconds, 15);
    EXPECT_EQ(saved.askForCopies, 1);
    EXPECT_EQ(saved.dpiX, 600);
    EXPECT_EQ(saved.heightMm, 297);
    EXPECT_TRUE(m_notes.isEmpty());

    // Picked again for a change, the same settings can be saved once more.
    pickFolder(QStringLiteral("Invoices"));
    EXPECT_TRUE(m_view.isEnabled(Control::SavePrinterButton));
    // Picking the printer again after a save must turn save back on for a second save of the same
    // folder.
    pickPrinter(QStringLiteral("Laser"));
    click(Control::SavePrinterButton);
    pickPrinter(QStringLiteral("Laser"));
    EXPECT_TRUE(m_view.isEnabled(Control::SavePrinterButton));
}

TEST_F(PrinterSetupTest, AnUncreatablePrinterConfigsFolderStopsTheSaveWithANote)
{
    // A plain file named PrinterConfigs takes the place of the folder, so the save cannot create
    // it.
    QFile blocker(m_kernel.startDirectory + QStringLiteral("PrinterConfigs"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    pickPrinter(QStringLiteral("Laser"));
    click(Control::SavePrinterButton);

    EXPECT_EQ(m_notes, QStringList{QStringLiteral("Error: Couldn't create <PrinterConfigs>")});
    EXPECT_TRUE(m_view.isVisible(Control::FolderSettingsPanel));
    EXPECT_TRUE(m_view.isEnabled(Control::SavePrinterButton));
}

TEST_F(PrinterSetupTest, ARecordFileThatCannotBeWrittenIsNotedAndThePanelStaysOpenWithTheEdits)
{
    // A directory with the record's file name makes opening the record fail. The panel keeps the
    // edited copies.
    ASSERT_TRUE(QDir(m_kernel.startDirectory).mkpath(QStringLiteral("PrinterConfigs/Laser.tcf")));
    pickPrinter(QStringLiteral("Laser"));
    m_view.setValue(Control::Copies, 4);
    click(Control::SavePrinterButton);

    ASSERT_EQ(m_notes.size(), 1);
    EXPECT_TRUE(m_notes.first().startsWith(QStringLiteral("Error: Couldn't open "))) << m_notes.first().toStdString();
    EXPECT_TRUE(m_view.isVisible(Control::FolderSettingsPanel));
    EXPECT_TRUE(m_view.isEnabled(Control::SavePrinterButton));
    EXPECT_EQ(m_view.value(Control::Copies), 4);
}

TEST_F(PrinterSetupTest, PickingAFolderShowsItsPrinterInTheListAndNoEarlierCheck)
{
    PrinterConfig config;
    config.printerName = QStringLiteral("Laser");
    writeRecord(QStringLiteral("Invoices"), config);
    pickPrinter(QStringLiteral("Office"));
    ASSERT_EQ(m_view.text(Control::CheckResultLabel), QStringLiteral("Printer access verified !"));

    pickFolder(QStringLiteral("Invoices"));
    // In the list Office, Laser, the record's printer Laser is row 1. The earlier verdict is reset
    // to "...".
    EXPECT_EQ(m_view.selectedIndex(Control::PrinterList), 1);
    EXPECT_EQ(m_view.text(Control::CheckResultLabel), QStringLiteral("..."));

    // A record whose printer is not listed leaves the list without a selection.
    config.printerName = QStringLiteral("Gone");
    writeRecord(QStringLiteral("Old"), config);
    pickFolder(QStringLiteral("Old"));
    EXPECT_EQ(m_view.selectedIndex(Control::PrinterList), -1);
}

TEST_F(PrinterSetupTest, TextsTheRecordCannotHoldAndFolderNamesWithASlashAreRefused)
{
    pickPrinter(QStringLiteral("Laser"));
    struct Case {
        Control edit;
        QString text;
        QString note;
    };
    const Case cases[] = {
        {Control::PrinterPath, QString(100, u'P'),
         QStringLiteral("Error: Printer name is too long (at most 99 bytes) - settings not saved")},
        {Control::StopCodes, QString(56, u'S'),
         QStringLiteral("Error: Stop codes is too long (at most 55 bytes) - settings not saved")},
        {Control::PrinterFolder, QStringLiteral("../escape"),
         QStringLiteral("Error: \"../escape\" is not a valid folder name - settings not saved")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.note.toStdString());
        m_notes.clear();
        const QString before = m_view.text(c.edit);
        m_view.setText(c.edit, c.text);
        click(Control::SavePrinterButton);
        EXPECT_EQ(m_notes, QStringList{c.note});
        EXPECT_TRUE(m_view.isVisible(Control::FolderSettingsPanel));
        // Each case restores its field, so only one field is over its limit at a time.
        m_view.setText(c.edit, before);
    }
    EXPECT_FALSE(QFileInfo::exists(basePath(QStringLiteral("Laser"))));
    EXPECT_FALSE(QFileInfo::exists(m_dir.filePath(QStringLiteral("escape"))));
    EXPECT_FALSE(QFileInfo::exists(m_kernel.startDirectory + QStringLiteral("PrinterConfigs/Laser.tcf")));

    // Exactly at the limit the record takes it.
    m_view.setText(Control::PrinterPath, QString(99, u'P'));
    click(Control::SavePrinterButton);
    EXPECT_EQ(savedRecord(QStringLiteral("Laser")).printerName, QString(99, u'P'));
}

TEST_F(PrinterSetupTest, TheFolderListsHoldTheBaseDirectorysEntriesWithoutADot)
{
    for (const char* folder : {"Laser", "Color Printer", "archive.old", ".hidden"})
        ASSERT_TRUE(QDir(m_dir.path()).mkpath(QStringLiteral("base/") + QLatin1StringView(folder)));
    for (const char* file : {"README", "report.pdf"}) {
        QFile f(basePath(QLatin1StringView(file)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    // A row is selected before the refresh, so the check below shows that the refresh clears the
    // selection.
    m_view.setSelectedIndex(Control::FolderList, 0);
    m_setup.RefreshFolderLists();

    QStringList listed = m_view.items(Control::FolderList);
    listed.sort();
    // Entries are listed whether folder or file, unless the name has a dot. README is listed,
    // while report.pdf, archive.old and .hidden are not.
    EXPECT_EQ(listed, (QStringList{QStringLiteral("Color Printer"), QStringLiteral("Laser"), QStringLiteral("README")}));
    EXPECT_EQ(m_view.items(Control::MainFolderList), m_view.items(Control::FolderList));
    EXPECT_EQ(m_view.selectedIndex(Control::FolderList), -1);

    // A missing base directory empties both lists.
    m_view.setText(Control::BaseDirectory, m_dir.filePath(QStringLiteral("missing/")));
    m_setup.RefreshFolderLists();
    EXPECT_TRUE(m_view.items(Control::FolderList).isEmpty());
    EXPECT_TRUE(m_view.items(Control::MainFolderList).isEmpty());
}

} // namespace
