// The main window's logic against a fake window, store, spooler and printer.
#include "app/MainWindowLogic.h"

#include "config/Settings.h"
#include "core/ControlHandlers.h"
#include "core/Kernel.h"
#include "tests/fakes/FakeClock.h"
#include "tests/fakes/FakeCopiesDialogView.h"
#include "tests/fakes/FakeGraphicPrinter.h"
#include "tests/fakes/FakeMainView.h"
#include "tests/fakes/FakeSettingsStore.h"
#include "tests/fakes/FakeSpooler.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <climits>

#include <gtest/gtest.h>

namespace {

/// A second main window over the same store, spooler and printer, for starts under other conditions.
struct FreshFrame {
    // Members are built in declaration order: view, kernel and copiesWindow exist before settings
    // takes them, and handlers exists before logic. Store, spooler and printer are shared with the
    // fixture, so this frame loads whatever the fixture's store holds.
    FreshFrame(const QString& startDirectory, SettingsStore& store, Spooler& spooler, GraphicPrinter& printer)
        : settings(store, view, kernel, copiesWindow, {}), logic(view, kernel, settings, spooler, printer, handlers)
    {
        // The start directory is set right after construction, before any test calls timerTick on
        // this frame.
        kernel.startDirectory = startDirectory;
    }

    FakeMainView view;
    Kernel kernel;
    // The clock is declared before the copies dialog that is built from it.
    FakeClock copiesClock;
    FakeCopiesDialogView copiesWindow{copiesClock};
    Settings settings;
    ControlHandlers handlers;
    MainWindowLogic logic;
};

class MainWindowLogicTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(startDir.isValid());
        // The trailing slash matters because the tests append file names such as ap_principle.jpg
        // straight onto the start directory.
        kernel.startDirectory = startDir.path() + QStringLiteral("/");
        // Clicks raised by the fake view, including those from a change made by program, reach
        // logic.clicked just as a real click would.
        view.onClick = [this](Control control) { logic.clicked(control); };
        // The hook counts cycles in place of scanning the print folders, so each tick's effect can
        // be checked.
        logic.hooks.checkPrintFolders = [this] { ++cycles; };
        spooler.addPrinter(QStringLiteral("Laser"));
        spooler.addPrinter(QStringLiteral("Labels"));
        // Labels is both the spooler default and printer index 1; the tests later expect selection
        // index 1 and the default-printer label Labels.
        spooler.presetDefault(QStringLiteral("Labels"));
        printer.setPrinters({QStringLiteral("Laser"), QStringLiteral("Labels")});
        printer.setPrinterIndex(1);
    }

    /// Settings as a previous run left them.
    void storeSettings(const QString& baseDirectory, int frequency)
    {
        // These values stand for what a previous run wrote; Settings reads them on the first tick
        // or on a fresh frame.
        store.values()[QStringLiteral("BaseDirectory")] = baseDirectory;
        store.values()[QStringLiteral("Frequency")] = frequency;
    }

    /// Ticks n times; returns what NextCheckLabel showed after each tick.
    QStringList tick(int n)
    {
        QStringList shown;
        for (int i = 0; i < n; ++i) {
            // The label is read after each tick, so the returned list shows the countdown step by
            // step.
            logic.timerTick();
            shown.append(view.text(Control::NextCheckLabel));
        }
        return shown;
    }

    bool active() const { return kernel.state.operationActive; }

    /// The operator picks a tab.
    void pickTab(Control tab)
    {
        // Showing the tab alone does not run the logic; tabChanged is called as the window would
        // call it.
        view.showTab(tab);
        logic.tabChanged();
    }

    QTemporaryDir startDir;
    FakeMainView view;
    Kernel kernel;
    FakeSettingsStore store;
    FakeClock copiesClock;
    FakeCopiesDialogView copiesWindow{copiesClock};
    Settings settings{store, view, kernel, copiesWindow, {}};
    FakeSpooler spooler;
    FakeGraphicPrinter printer;
    ControlHandlers handlers;
    // logic is declared last, so every reference it takes is to a member that is already built.
    MainWindowLogic logic{view, kernel, settings, spooler, printer, handlers};
    int cycles = 0;
};

TEST_F(MainWindowLogicTest, FirstStartWithoutSettingsWaitsOnBasicSetupAndWritesNothing)
{
    const QString picture = kernel.startDirectory + QStringLiteral("ap_principle.jpg");
    QFile pictureFile(picture);
    ASSERT_TRUE(pictureFile.open(QIODevice::WriteOnly));
    pictureFile.close();
    EXPECT_TRUE(view.isTimerEnabled());
    // Without a stored base directory the start is refused on each tick, and the countdown label
    // stays at 999.
    EXPECT_EQ(tick(3), QStringList({QStringLiteral("999"), QStringLiteral("999"), QStringLiteral("999")}));

    EXPECT_EQ(view.currentTab(), Control::BasicSetupTab);
    EXPECT_EQ(view.picture(Control::PrinciplePicture), picture);
    // With no stored geometry the main window gets the default rectangle.
    EXPECT_EQ(view.windowGeometry(Window::Main), QRect(30, 30, 779, 556));
    EXPECT_FALSE(active());
    EXPECT_EQ(view.text(Control::StatePanel), QStringLiteral("Trelvo inactive"));
    EXPECT_EQ(view.color(Control::StatePanel), QColor(255, 0, 0));
    EXPECT_EQ(view.text(Control::StartStopButton), QStringLiteral("Start operation"));
    EXPECT_TRUE(view.isVisible(Control::QuitButton));
    EXPECT_EQ(view.text(Control::ArchiveFolder), kernel.startDirectory + QStringLiteral("Archive/"));
    EXPECT_FALSE(QFileInfo::exists(kernel.startDirectory + QStringLiteral("Archive"))) << "made on first use only";
    // A refused start writes nothing back, so the store stays empty and is never flushed.
    EXPECT_TRUE(store.values().isEmpty());
    EXPECT_EQ(store.flushes(), 0);
    EXPECT_EQ(cycles, 0);
    EXPECT_EQ(kernel.state.firstTickPending, 0);
    EXPECT_TRUE(view.isTimerEnabled());
}

TEST_F(MainWindowLogicTest, FirstTickStartsOperationAndTheFirstCycleRunsAtTheSecondTick)
{
    storeSettings(QStringLiteral("/srv/print/"), 10);
    store.values()[QStringLiteral("PrintFileMoveDir")] = QStringLiteral("/tmp");

    // The first tick only starts operation and shows 1; the first folder check waits for the next
    // tick.
    EXPECT_EQ(tick(1), QStringList{QStringLiteral("1")});
    EXPECT_TRUE(active());
    EXPECT_EQ(view.text(Control::BaseDirectory), QStringLiteral("/srv/print/"));
    EXPECT_EQ(view.text(Control::ArchiveFolder), QStringLiteral("/tmp")) << "a stored archive folder is kept";
    EXPECT_EQ(view.text(Control::StartStopButton), QStringLiteral("Stop operation"));
    EXPECT_EQ(view.text(Control::StatePanel), QStringLiteral("Trelvo active"));
    EXPECT_EQ(view.color(Control::StatePanel), QColor(0, 255, 0));
    EXPECT_FALSE(view.isVisible(Control::QuitButton));
    for (Control tab : {Control::BasicSetupTab, Control::PrintersTab, Control::AdvancedTab})
        EXPECT_TRUE(view.text(tab).isEmpty()) << controlName(tab).toStdString();
    // The settings are written back once, which also refreshes the version.
    EXPECT_EQ(store.flushes(), 1);
    // The single write-back also stores the current version number, 310.
    EXPECT_EQ(store.values().value(QStringLiteral("Version")).toInt(), 310);
    EXPECT_EQ(cycles, 0);

    EXPECT_EQ(tick(1), QStringList{QStringLiteral("10")});
    EXPECT_EQ(cycles, 1);
    // After a cycle the label shows the frequency, 10. Each tick counts down to 1, and the tick
    // after that runs the next cycle and shows 10 again, so cycles come every 10 ticks.
    EXPECT_EQ(tick(10),
              QStringList({QStringLiteral("9"), QStringLiteral("8"), QStringLiteral("7"), QStringLiteral("6"),
                           QStringLiteral("5"), QStringLiteral("4"), QStringLiteral("3"), QStringLiteral("2"),
                           QStringLiteral("1"), QStringLiteral("10")}));
    EXPECT_EQ(cycles, 2);
}

TEST_F(MainWindowLogicTest, StoppingKeepsTheCountdownAndStartingContinuesFromThere)
{
    storeSettings(QStringLiteral("/srv/print/"), 10);
    // Ticks 1 and 2 start operation and run the first cycle; the next seven count 9 down to 3.
    tick(2 + 7); // first cycle, then 9 … 3
    ASSERT_EQ(view.text(Control::NextCheckLabel), QStringLiteral("3"));

    logic.clicked(Control::StartStopButton);
    EXPECT_FALSE(active());
    EXPECT_TRUE(view.isVisible(Control::QuitButton));
    // While stopped, ticks leave the countdown frozen at 3 and run no cycle.
    EXPECT_EQ(tick(5), QStringList(5, QStringLiteral("3")));

    logic.clicked(Control::StartStopButton);
    EXPECT_TRUE(active());
    // The restart goes on from 3 and does not reset to the frequency: 2, 1, then the second cycle.
    EXPECT_EQ(tick(3), QStringList({QStringLiteral("2"), QStringLiteral("1"), QStringLiteral("10")}));
    EXPECT_EQ(cycles, 2);
}

TEST_F(MainWindowLogicTest, StoredFrequencyOutOfRangeStillRunsCyclesAtBoundedIntervals)
{
    struct Case {
        int stored;
        int shownAfterCycle;
    };
    // A frequency below 1 runs as 1, and one above the maximum runs as Settings::maxFrequency;
    // both show up in the label after the first cycle.
    const Case cases[] = {{0, 1}, {-5, 1}, {INT_MIN, 1}, {INT_MAX, Settings::maxFrequency}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        storeSettings(QStringLiteral("/srv/print/"), c.stored);
        // A new frame is needed so that Settings loads the frequency just stored in the shared
        // store.
        FreshFrame fresh(kernel.startDirectory, store, spooler, printer);
        int freshCycles = 0;
        fresh.logic.hooks.checkPrintFolders = [&] { ++freshCycles; };

        // The first tick starts operation and the second runs the first cycle.
        fresh.logic.timerTick();
        fresh.logic.timerTick();
        ASSERT_EQ(freshCycles, 1);
        EXPECT_EQ(fresh.view.text(Control::NextCheckLabel), QString::number(c.shownAfterCycle));
        for (int i = 0; i < c.shownAfterCycle; ++i)
            fresh.logic.timerTick();
        EXPECT_EQ(freshCycles, 2) << "the next cycle runs after the shown number of ticks";
    }
}

TEST_F(MainWindowLogicTest, CountdownSurvivesAFrequencySetOutsideTheLoad)
{
    storeSettings(QStringLiteral("/srv/print/"), 10);
    tick(2);
    ASSERT_EQ(cycles, 1);
    for (int frequency : {INT_MIN, INT_MAX}) {
        SCOPED_TRACE(frequency);
        // Frequency and countdown are written to the kernel directly, so no clamping at load can
        // have bounded them; the tick still has to keep the label within 0 and the maximum and
        // reach a cycle.
        kernel.frequency = frequency;
        kernel.state.countdown = frequency;
        const int before = cycles;
        tick(Settings::maxFrequency + 1);
        EXPECT_GE(cycles, before + 1);
        EXPECT_LE(view.text(Control::NextCheckLabel).toInt(), Settings::maxFrequency);
        EXPECT_GE(view.text(Control::NextCheckLabel).toInt(), 0);
    }
}

TEST_F(MainWindowLogicTest, TickDuringARunningCycleNeitherCountsNorStartsAnotherCycle)
{
    storeSettings(QStringLiteral("/srv/print/"), 10);
    logic.hooks.checkPrintFolders = [this] {
        ++cycles;
        // Marking the cycle busy and ticking inside it imitates a tick that arrives while the
        // cycle is running. The expected labels show that this nested tick neither counts down nor
        // starts a second cycle.
        kernel.state.cycleIdle = false;
        logic.timerTick(); // arrives through the cycle's message pumping
        kernel.state.cycleIdle = true;
    };

    EXPECT_EQ(tick(2), QStringList({QStringLiteral("1"), QStringLiteral("10")}));
    EXPECT_EQ(cycles, 1);
}

TEST_F(MainWindowLogicTest, ShortBaseDirectoryRefusesTheStart)
{
    // A base directory of just "/" counts as too short and keeps operation from starting.
    storeSettings(QStringLiteral("/"), 10);

    EXPECT_EQ(tick(2), QStringList({QStringLiteral("999"), QStringLiteral("999")}));
    EXPECT_FALSE(active());
    EXPECT_TRUE(view.isVisible(Control::ChooseBaseDirectoryLabel));
    EXPECT_EQ(view.currentTab(), Control::BasicSetupTab);
    EXPECT_EQ(view.text(Control::StatePanel), QStringLiteral("Trelvo inactive"));
    EXPECT_EQ(cycles, 0);
}

TEST_F(MainWindowLogicTest, ShortBaseDirectoryStopsEveryTabChange)
{
    // With no stored settings the base directory stays empty, so every tab change below meets a
    // directory that is too short.
    tick(1);
    const int flushes = store.flushes();
    const struct {
        Control picked;
        Control shown;
    } cases[] = {
        {Control::PrintersTab, Control::BasicSetupTab}, // only "Printers / Folders" is sent back
        {Control::AdvancedTab, Control::AdvancedTab},
        {Control::MainTab, Control::MainTab},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(controlName(c.picked).toStdString());
        // Both controls are reset before each pick, so the checks show only what this tab change
        // did.
        view.setVisible(Control::ChooseBaseDirectoryLabel, false);
        view.setVisible(Control::FolderSettingsPanel, true);
        pickTab(c.picked);
        EXPECT_EQ(view.currentTab(), c.shown);
        EXPECT_TRUE(view.isVisible(Control::ChooseBaseDirectoryLabel));
        EXPECT_TRUE(view.isVisible(Control::FolderSettingsPanel)) << "the tab change went on";
    }
    // The refused tab changes neither save nor fill the printer list.
    EXPECT_EQ(store.flushes(), flushes);
    EXPECT_TRUE(view.items(Control::PrinterList).isEmpty());
}

TEST_F(MainWindowLogicTest, WhileActiveEveryTabLeadsBackToMainWindowAndNothingIsSaved)
{
    storeSettings(QStringLiteral("/srv/print/"), 10);
    tick(1);
    const int flushes = store.flushes();
    // While operation is active no setup tab can be shown, and nothing is saved.
    for (Control tab : {Control::BasicSetupTab, Control::PrintersTab, Control::AdvancedTab}) {
        pickTab(tab);
        EXPECT_EQ(view.currentTab(), Control::MainTab);
    }
    EXPECT_EQ(store.flushes(), flushes);
}

TEST_F(MainWindowLogicTest, TabChangeWhileStoppedSavesThenLoadsAndRefreshesTheLists)
{
    storeSettings(QStringLiteral("/srv/print/"), 10);
    int refreshes = 0;
    logic.hooks.refreshFolderLists = [&] { ++refreshes; };
    tick(1);
    logic.clicked(Control::StartStopButton);
    ASSERT_FALSE(active());
    // These edits stand for operator changes that the save on the next tab change must capture.
    view.setWindowGeometry(Window::Main, QRect(400, 200, 779, 556));
    view.setValue(Control::Frequency, 25);
    view.showWindow(Window::Help);
    view.setVisible(Control::FolderSettingsPanel, true);
    const int flushes = store.flushes();
    // The start also refreshes the lists, so the count is reset to measure only the tab change.
    refreshes = 0;

    pickTab(Control::MainTab);

    EXPECT_EQ(store.flushes(), flushes + 1);
    EXPECT_EQ(kernel.frequency, 25) << "a changed frequency reaches the kernel";
    // The window keeps its moved position only because the save comes before the load; a load done
    // first would restore the stored position.
    EXPECT_EQ(view.windowGeometry(Window::Main).topLeft(), QPoint(400, 200)) << "saved before loaded";
    EXPECT_EQ(refreshes, 1);
    EXPECT_EQ(view.items(Control::PrinterList),
              QStringList({QStringLiteral("Laser"), QStringLiteral("Labels")}));
    EXPECT_EQ(view.items(Control::MainPrinterList),
              QStringList({QStringLiteral("Laser"), QStringLiteral("Labels")}));
    // The selected index follows the graphic printer's current index, 1.
    EXPECT_EQ(view.selectedIndex(Control::PrinterList), 1);
    EXPECT_FALSE(view.isVisible(Control::FolderSettingsPanel));
    EXPECT_FALSE(view.isWindowVisible(Window::Help));
    EXPECT_EQ(view.text(Control::PrintersTab), QStringLiteral("Printers / Folders"));
}

TEST_F(MainWindowLogicTest, BasicSetupShowsThePrinciplePictureAndGoesOnWithoutIt)
{
    tick(1);
    view.setText(Control::BaseDirectory, QStringLiteral("/srv/print/"));

    pickTab(Control::BasicSetupTab);
    // The picture file is missing at this point, so the picture stays empty while the save and
    // load still run.
    EXPECT_TRUE(view.picture(Control::PrinciplePicture).isEmpty());
    // The refused first tick flushed nothing, so this single flush comes from the tab change.
    EXPECT_EQ(store.flushes(), 1) << "a missing picture does not stop the save";
    EXPECT_EQ(kernel.baseDirectory, QStringLiteral("/srv/print/")) << "nor the load";

    const QString picture = kernel.startDirectory + QStringLiteral("ap_principle.jpg");
    QFile file(picture);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    // Once the file exists, the next visit to the tab shows it.
    pickTab(Control::BasicSetupTab);
    EXPECT_EQ(view.picture(Control::PrinciplePicture), picture);
}

TEST_F(MainWindowLogicTest, StartRefreshesTheListsAndSelectsTheCurrentPrinter)
{
    tick(1);
    int refreshes = 0;
    logic.hooks.refreshFolderLists = [&] { ++refreshes; };
    view.setText(Control::BaseDirectory, QStringLiteral("/srv/print/"));

    // The click starts operation using the base directory typed into the view.
    logic.clicked(Control::StartStopButton);

    EXPECT_TRUE(active());
    EXPECT_EQ(refreshes, 1);
    EXPECT_EQ(view.items(Control::MainPrinterList),
              QStringList({QStringLiteral("Laser"), QStringLiteral("Labels")}));
    EXPECT_EQ(view.selectedIndex(Control::PrinterList), 1);
    EXPECT_EQ(view.color(Control::StatePanel), QColor(0, 255, 0));
}

TEST_F(MainWindowLogicTest, NoPrintersLeavesThePrinterListsAlone)
{
    printer.setPrinters({});
    view.setItems(Control::MainPrinterList, {QStringLiteral("before")});
    storeSettings(QStringLiteral("/srv/print/"), 10);
    tick(1);
    EXPECT_TRUE(active());
    // With no printers the list keeps its earlier items and is not cleared.
    EXPECT_EQ(view.items(Control::MainPrinterList), QStringList{QStringLiteral("before")});
}

TEST_F(MainWindowLogicTest, FirstTickRunsTheStartUpWorkInOrder)
{
    storeSettings(QStringLiteral("/srv/print/"), 10);
    QStringList calls;
    logic.hooks.movePrinterConfigs = [&] { calls << QStringLiteral("move ") + kernel.baseDirectory; };
    logic.hooks.initPdfModule = [&] { calls << QStringLiteral("pdf"); };
    logic.hooks.refreshFolderLists = [&] { calls << QStringLiteral("refresh"); };
    logic.hooks.showHelpForHint = [&](const QString& hint) { calls << QStringLiteral("hint ") + hint; };

    // A hint before the first tick goes nowhere.
    logic.hintChanged(QStringLiteral("#1"));
    EXPECT_TRUE(calls.isEmpty()) << "the hint handler is installed by the first tick";
    tick(1);
    logic.hintChanged(QStringLiteral("#2"));
    tick(3);

    // The printer configurations are moved only after the base directory is loaded, then come the
    // PDF set-up and the refresh. The only hint that is forwarded is the one given after the first
    // tick.
    EXPECT_EQ(calls, QStringList({QStringLiteral("move /srv/print/"), QStringLiteral("pdf"),
                                  QStringLiteral("refresh"), QStringLiteral("hint #2")}));
    EXPECT_EQ(view.text(Control::DefaultPrinterLabel), QStringLiteral("Labels"));
    // A normal start hides the taskbar entry and shows no tray icon.
    EXPECT_TRUE(view.taskbarHidden());
    EXPECT_FALSE(view.isTrayIconVisible());
}

TEST_F(MainWindowLogicTest, FirstTickWaitsForTheOtherWindows)
{
    storeSettings(QStringLiteral("/srv/print/"), 10);
    bool windowsExist = false;
    logic.hooks.secondaryWindowsExist = [&] { return windowsExist; };

    tick(2);
    // The start-up work waits while the other windows are missing, and the pending mark stays at 1
    // across ticks.
    EXPECT_EQ(kernel.state.firstTickPending, 1);
    EXPECT_FALSE(active());

    windowsExist = true;
    tick(1);
    // The first tick after the windows appear does the start-up work and clears the mark.
    EXPECT_EQ(kernel.state.firstTickPending, 0);
    EXPECT_TRUE(active());
}

TEST_F(MainWindowLogicTest, ResellerLogoShowsOnlyWhenItsFileExists)
{
    tick(1);
    EXPECT_FALSE(view.isVisible(Control::LogoPicture));

    const QString logo = kernel.startDirectory + QStringLiteral("OEMlogo.bmp");
    QFile file(logo);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    // The logo is checked on a frame's first tick, so a fresh frame is needed once the file
    // exists.
    FreshFrame fresh(kernel.startDirectory, store, spooler, printer);
    fresh.logic.timerTick();
    EXPECT_TRUE(fresh.view.isVisible(Control::LogoPicture));
    EXPECT_EQ(fresh.view.picture(Control::LogoPicture), logo);
}

TEST_F(MainWindowLogicTest, StartMinimisedGoesToTheTrayAndAClickBringsItBack)
{
    storeSettings(QStringLiteral("/srv/print/"), 10);
    store.values()[QStringLiteral("StartMinimized")] = 1;

    // The stored StartMinimized value sends the window to the tray on the first tick.
    tick(1);
    EXPECT_FALSE(view.isWindowVisible(Window::Main));
    EXPECT_TRUE(view.isTrayIconVisible());

    view.setMinimized(true);
    // A left click on the tray restores and un-minimises the window and removes the icon.
    logic.trayLeftClick();
    EXPECT_TRUE(view.isWindowVisible(Window::Main));
    EXPECT_FALSE(view.isMinimized());
    EXPECT_FALSE(view.isTrayIconVisible());

    logic.clicked(Control::MinimizeButton);
    EXPECT_FALSE(view.isWindowVisible(Window::Main));
    EXPECT_TRUE(view.isTrayIconVisible());
}

TEST_F(MainWindowLogicTest, QuitSavesOnlyAfterTheFirstTick)
{
    // Quitting before the first tick ends the program without writing any settings.
    logic.clicked(Control::QuitButton);
    EXPECT_TRUE(view.terminateRequested());
    EXPECT_TRUE(store.values().isEmpty());

    tick(1);
    view.setWindowGeometry(Window::Main, QRect(12, 34, 779, 556));
    logic.clicked(Control::QuitButton);
    // After the first tick, quitting saves the window position as it stands at that moment.
    EXPECT_EQ(store.values().value(QStringLiteral("WinX")).toInt(), 12);
    EXPECT_EQ(store.values().value(QStringLiteral("WinY")).toInt(), 34);
}

TEST_F(MainWindowLogicTest, HelpWindowGoesLeftOfTheMainWindowOnlyWhenItFits)
{
    const struct {
        int mainLeft;
        int helpLeft;
    } cases[] = {
        {100, 100 + 779}, // 100 < 200 + 5: right of it
        {204, 204 + 779},
        {205, 5},
        {300, 100},
    };
    // The help window is 200 wide and the main window 779. When the main window's left edge is at
    // least 200 + 5, help goes directly to its left, so 205 gives 5 and 300 gives 100. Otherwise
    // help goes to the right, so 204 gives 983. In every case it takes the main window's top, 77.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mainLeft);
        store.values()[QStringLiteral("BaseDirectory")] = QStringLiteral("/srv/print/");
        store.values()[QStringLiteral("WinX")] = c.mainLeft;
        store.values()[QStringLiteral("WinY")] = 77;
        FreshFrame fresh(kernel.startDirectory, store, spooler, printer);
        fresh.view.setWindowGeometry(Window::Help, QRect(0, 0, 200, 556));
        fresh.logic.timerTick();
        EXPECT_EQ(fresh.view.windowGeometry(Window::Help), QRect(c.helpLeft, 77, 200, 556));
    }
}

TEST_F(MainWindowLogicTest, OtherSubsystemsReceiveTheEventsOfTheirControls)
{
    QStringList heard;
    // Two handlers on one control are both called, in the order they were registered.
    handlers.onClicked(Control::LogFileName, [&] { heard << QStringLiteral("CB3 clicked"); });
    handlers.onClicked(Control::LogFileName, [&] { heard << QStringLiteral("CB3 clicked again"); });
    handlers.onMouseUp(Control::MoveAfterPrint, [&] { heard << QStringLiteral("RBmove up"); });
    handlers.onChanged(Control::BaseDirectory, [&] { heard << QStringLiteral("EDbaseDir changed"); });
    handlers.onKeyReleased(Control::PageWidthMm, [&] { heard << QStringLiteral("EDwidthmm key"); });
    handlers.onItemPicked(Control::FolderList, [&] { heard << QStringLiteral("LBfolders picked"); });

    logic.clicked(Control::LogFileName);
    logic.mouseUp(Control::MoveAfterPrint);
    logic.changed(Control::BaseDirectory);
    logic.keyReleased(Control::PageWidthMm);
    logic.itemPicked(Control::FolderList);
    // LogTime has no handler, and MoveAfterPrint has only a mouse-up handler, so these two events
    // are heard by nobody.
    logic.clicked(Control::LogTime);
    logic.itemPicked(Control::MoveAfterPrint);
    view.setChecked(Control::LogFileName, true); // a change made by program raises the click as well

    EXPECT_EQ(heard, QStringList({QStringLiteral("CB3 clicked"), QStringLiteral("CB3 clicked again"),
                                  QStringLiteral("RBmove up"), QStringLiteral("EDbaseDir changed"),
                                  QStringLiteral("EDwidthmm key"), QStringLiteral("LBfolders picked"),
                                  QStringLiteral("CB3 clicked"), QStringLiteral("CB3 clicked again")}));
}

} // namespace
