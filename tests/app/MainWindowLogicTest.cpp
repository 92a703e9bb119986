// The main window's logic against a fake window, store, spooler and printer.
#include "app/MainWindowLogic.h"

#include "config/Settings.h"
#include "engine/ControlHandlers.h"
#include "engine/Kernel.h"
#include "tests/fakes/FakeGraphicPrinter.h"
#include "tests/fakes/FakeMainView.h"
#include "tests/fakes/FakeSettingsStore.h"
#include "tests/fakes/FakeSpooler.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

/// A second main window over the same store, spooler and printer, for starts under other conditions.
struct FreshFrame {
    FreshFrame(const QString& startDirectory, SettingsStore& store, Spooler& spooler, GraphicPrinter& printer)
        : settings(store, view, kernel), logic(view, kernel, settings, spooler, printer, handlers)
    {
        kernel.StartDirectory = startDirectory;
    }

    FakeMainView view;
    C_Kernel kernel;
    Settings settings;
    ControlHandlers handlers;
    MainWindowLogic logic;
};

class MainWindowLogicTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(startDir.isValid());
        kernel.StartDirectory = startDir.path() + u"/"_s;
        view.onClick = [this](Control control) { logic.clicked(control); };
        logic.hooks.checkPrintFolders = [this] { ++cycles; };
        spooler.addPrinter(u"Laser"_s);
        spooler.addPrinter(u"Labels"_s);
        spooler.presetDefault(u"Labels"_s);
        printer.setPrinters({u"Laser"_s, u"Labels"_s});
        printer.setPrinterIndex(1);
    }

    /// Settings as a previous run left them.
    void storeSettings(const QString& baseDirectory, int frequency)
    {
        store.values()[u"BaseDirectory"_s] = baseDirectory;
        store.values()[u"Frequency"_s] = frequency;
    }

    /// Ticks n times; returns what LBnextcheck showed after each tick.
    QStringList tick(int n)
    {
        QStringList shown;
        for (int i = 0; i < n; ++i) {
            logic.timerTick();
            shown.append(view.text(Control::LBnextcheck));
        }
        return shown;
    }

    bool active() const { return kernel.state.operationActive == 1; }

    /// The operator picks a tab.
    void pickTab(Control tab)
    {
        view.showTab(tab);
        logic.tabChanged();
    }

    QTemporaryDir startDir;
    FakeMainView view;
    C_Kernel kernel;
    FakeSettingsStore store;
    Settings settings{store, view, kernel};
    FakeSpooler spooler;
    FakeGraphicPrinter printer;
    ControlHandlers handlers;
    MainWindowLogic logic{view, kernel, settings, spooler, printer, handlers};
    int cycles = 0;
};

TEST_F(MainWindowLogicTest, FirstStartWithoutSettingsWaitsOnBasicSetupAndWritesNothing)
{
    const QString picture = kernel.StartDirectory + u"ap_principle.jpg"_s;
    QFile pictureFile(picture);
    ASSERT_TRUE(pictureFile.open(QIODevice::WriteOnly));
    pictureFile.close();
    EXPECT_TRUE(view.isTimerEnabled());
    EXPECT_EQ(tick(3), QStringList({u"999"_s, u"999"_s, u"999"_s}));

    EXPECT_EQ(view.currentTab(), Control::TabSheet1);
    EXPECT_EQ(view.picture(Control::Image7), picture);
    EXPECT_EQ(view.windowGeometry(Window::Main), QRect(30, 30, 779, 556));
    EXPECT_FALSE(active());
    EXPECT_EQ(view.text(Control::Panel), u"Trelvo inactive"_s);
    EXPECT_EQ(view.color(Control::Panel), QColor(255, 0, 0));
    EXPECT_EQ(view.text(Control::BNstartStop), u"Start operation"_s);
    EXPECT_TRUE(view.isVisible(Control::BNquit));
    EXPECT_TRUE(store.values().isEmpty());
    EXPECT_EQ(store.flushes(), 0);
    EXPECT_EQ(cycles, 0);
    EXPECT_EQ(kernel.state.firstTickPending, 0);
    EXPECT_TRUE(view.isTimerEnabled());
}

TEST_F(MainWindowLogicTest, FirstTickStartsOperationAndTheFirstCycleRunsAtTheSecondTick)
{
    storeSettings(u"/srv/print/"_s, 10);

    EXPECT_EQ(tick(1), QStringList{u"1"_s});
    EXPECT_TRUE(active());
    EXPECT_EQ(view.text(Control::EDbaseDir), u"/srv/print/"_s);
    EXPECT_EQ(view.text(Control::BNstartStop), u"Stop operation"_s);
    EXPECT_EQ(view.text(Control::Panel), u"Trelvo active"_s);
    EXPECT_EQ(view.color(Control::Panel), QColor(0, 255, 0));
    EXPECT_FALSE(view.isVisible(Control::BNquit));
    for (Control tab : {Control::TabSheet1, Control::TabSheet2, Control::TabSheet4})
        EXPECT_TRUE(view.text(tab).isEmpty()) << controlName(tab).toStdString();
    // The settings are written back once, which also refreshes the version.
    EXPECT_EQ(store.flushes(), 1);
    EXPECT_EQ(store.values().value(u"Version"_s).toInt(), 310);
    EXPECT_EQ(cycles, 0);

    EXPECT_EQ(tick(1), QStringList{u"10"_s});
    EXPECT_EQ(cycles, 1);
    EXPECT_EQ(tick(10),
              QStringList({u"9"_s, u"8"_s, u"7"_s, u"6"_s, u"5"_s, u"4"_s, u"3"_s, u"2"_s, u"1"_s, u"10"_s}));
    EXPECT_EQ(cycles, 2);
}

TEST_F(MainWindowLogicTest, StoppingKeepsTheCountdownAndStartingContinuesFromThere)
{
    storeSettings(u"/srv/print/"_s, 10);
    tick(2 + 7); // first cycle, then 9 … 3
    ASSERT_EQ(view.text(Control::LBnextcheck), u"3"_s);

    logic.clicked(Control::BNstartStop);
    EXPECT_FALSE(active());
    EXPECT_TRUE(view.isVisible(Control::BNquit));
    EXPECT_EQ(tick(5), QStringList(5, u"3"_s));

    logic.clicked(Control::BNstartStop);
    EXPECT_TRUE(active());
    EXPECT_EQ(tick(3), QStringList({u"2"_s, u"1"_s, u"10"_s}));
    EXPECT_EQ(cycles, 2);
}

TEST_F(MainWindowLogicTest, FrequencyBelowOneRunsACycleAtEveryTick)
{
    for (int frequency : {0, -5}) {
        SCOPED_TRACE(frequency);
        storeSettings(u"/srv/print/"_s, frequency);
        FreshFrame fresh(kernel.StartDirectory, store, spooler, printer);
        int freshCycles = 0;
        fresh.logic.hooks.checkPrintFolders = [&] { ++freshCycles; };

        fresh.logic.timerTick();
        for (int i = 0; i < 4; ++i) {
            fresh.logic.timerTick();
            EXPECT_EQ(fresh.view.text(Control::LBnextcheck), QString::number(frequency));
        }
        EXPECT_EQ(freshCycles, 4);
    }
}

TEST_F(MainWindowLogicTest, TickDuringARunningCycleNeitherCountsNorStartsAnotherCycle)
{
    storeSettings(u"/srv/print/"_s, 10);
    logic.hooks.checkPrintFolders = [this] {
        ++cycles;
        kernel.state.cycleIdle = 0;
        logic.timerTick(); // arrives through the cycle's message pumping
        kernel.state.cycleIdle = 1;
    };

    EXPECT_EQ(tick(2), QStringList({u"1"_s, u"10"_s}));
    EXPECT_EQ(cycles, 1);
}

TEST_F(MainWindowLogicTest, ShortBaseDirectoryRefusesTheStart)
{
    storeSettings(u"/"_s, 10);

    EXPECT_EQ(tick(2), QStringList({u"999"_s, u"999"_s}));
    EXPECT_FALSE(active());
    EXPECT_TRUE(view.isVisible(Control::LBchoose));
    EXPECT_EQ(view.currentTab(), Control::TabSheet1);
    EXPECT_EQ(view.text(Control::Panel), u"Trelvo inactive"_s);
    EXPECT_EQ(cycles, 0);
}

TEST_F(MainWindowLogicTest, ShortBaseDirectoryStopsEveryTabChange)
{
    tick(1);
    const int flushes = store.flushes();
    const struct {
        Control picked;
        Control shown;
    } cases[] = {
        {Control::TabSheet2, Control::TabSheet1}, // only "Printers / Folders" is sent back
        {Control::TabSheet4, Control::TabSheet4},
        {Control::TabSheet3, Control::TabSheet3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(controlName(c.picked).toStdString());
        view.setVisible(Control::LBchoose, false);
        view.setVisible(Control::PanelFolderSettings, true);
        pickTab(c.picked);
        EXPECT_EQ(view.currentTab(), c.shown);
        EXPECT_TRUE(view.isVisible(Control::LBchoose));
        EXPECT_TRUE(view.isVisible(Control::PanelFolderSettings)) << "the tab change went on";
    }
    EXPECT_EQ(store.flushes(), flushes);
    EXPECT_TRUE(view.items(Control::LBprinters).isEmpty());
}

TEST_F(MainWindowLogicTest, WhileActiveEveryTabLeadsBackToMainWindowAndNothingIsSaved)
{
    storeSettings(u"/srv/print/"_s, 10);
    tick(1);
    const int flushes = store.flushes();
    for (Control tab : {Control::TabSheet1, Control::TabSheet2, Control::TabSheet4}) {
        pickTab(tab);
        EXPECT_EQ(view.currentTab(), Control::TabSheet3);
    }
    EXPECT_EQ(store.flushes(), flushes);
}

TEST_F(MainWindowLogicTest, TabChangeWhileStoppedSavesThenLoadsAndRefreshesTheLists)
{
    storeSettings(u"/srv/print/"_s, 10);
    int refreshes = 0;
    logic.hooks.refreshFolderLists = [&] { ++refreshes; };
    tick(1);
    logic.clicked(Control::BNstartStop);
    ASSERT_FALSE(active());
    view.setWindowGeometry(Window::Main, QRect(400, 200, 779, 556));
    view.setValue(Control::SEfreq, 25);
    view.showWindow(Window::Help);
    view.setVisible(Control::PanelFolderSettings, true);
    const int flushes = store.flushes();
    refreshes = 0;

    pickTab(Control::TabSheet3);

    EXPECT_EQ(store.flushes(), flushes + 1);
    EXPECT_EQ(kernel.Frequency, 25) << "a changed frequency reaches the kernel";
    EXPECT_EQ(view.windowGeometry(Window::Main).topLeft(), QPoint(400, 200)) << "saved before loaded";
    EXPECT_EQ(refreshes, 1);
    EXPECT_EQ(view.items(Control::LBprinters), QStringList({u"Laser"_s, u"Labels"_s}));
    EXPECT_EQ(view.items(Control::LBprinters2), QStringList({u"Laser"_s, u"Labels"_s}));
    EXPECT_EQ(view.selectedIndex(Control::LBprinters), 1);
    EXPECT_FALSE(view.isVisible(Control::PanelFolderSettings));
    EXPECT_FALSE(view.isWindowVisible(Window::Help));
    EXPECT_EQ(view.text(Control::TabSheet2), u"Printers / Folders"_s);
}

TEST_F(MainWindowLogicTest, BasicSetupShowsThePrinciplePictureAndGoesOnWithoutIt)
{
    tick(1);
    view.setText(Control::EDbaseDir, u"/srv/print/"_s);

    pickTab(Control::TabSheet1);
    EXPECT_TRUE(view.picture(Control::Image7).isEmpty());
    EXPECT_EQ(store.flushes(), 1) << "a missing picture does not stop the save";
    EXPECT_EQ(kernel.BaseDirectory, u"/srv/print/"_s) << "nor the load";

    const QString picture = kernel.StartDirectory + u"ap_principle.jpg"_s;
    QFile file(picture);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    pickTab(Control::TabSheet1);
    EXPECT_EQ(view.picture(Control::Image7), picture);
}

TEST_F(MainWindowLogicTest, StartRefreshesTheListsAndSelectsTheCurrentPrinter)
{
    tick(1);
    int refreshes = 0;
    logic.hooks.refreshFolderLists = [&] { ++refreshes; };
    view.setText(Control::EDbaseDir, u"/srv/print/"_s);

    logic.clicked(Control::BNstartStop);

    EXPECT_TRUE(active());
    EXPECT_EQ(refreshes, 1);
    EXPECT_EQ(view.items(Control::LBprinters2), QStringList({u"Laser"_s, u"Labels"_s}));
    EXPECT_EQ(view.selectedIndex(Control::LBprinters), 1);
    EXPECT_EQ(view.color(Control::Panel), QColor(0, 255, 0));
}

TEST_F(MainWindowLogicTest, NoPrintersLeavesThePrinterListsAlone)
{
    printer.setPrinters({});
    view.setItems(Control::LBprinters2, {u"before"_s});
    storeSettings(u"/srv/print/"_s, 10);
    tick(1);
    EXPECT_TRUE(active());
    EXPECT_EQ(view.items(Control::LBprinters2), QStringList{u"before"_s});
}

TEST_F(MainWindowLogicTest, FirstTickRunsTheStartUpWorkInOrder)
{
    storeSettings(u"/srv/print/"_s, 10);
    QStringList calls;
    logic.hooks.movePrinterConfigs = [&] { calls << u"move "_s + kernel.BaseDirectory; };
    logic.hooks.initPdfModule = [&] { calls << u"pdf"_s; };
    logic.hooks.refreshFolderLists = [&] { calls << u"refresh"_s; };
    logic.hooks.showHelpForHint = [&](const QString& hint) { calls << u"hint "_s + hint; };

    logic.hintChanged(u"#1"_s);
    EXPECT_TRUE(calls.isEmpty()) << "the hint handler is installed by the first tick";
    tick(1);
    logic.hintChanged(u"#2"_s);
    tick(3);

    EXPECT_EQ(calls, QStringList({u"move /srv/print/"_s, u"pdf"_s, u"refresh"_s, u"hint #2"_s}));
    EXPECT_EQ(view.text(Control::LBdefaultPrinter), u"Labels"_s);
    EXPECT_TRUE(view.taskbarHidden());
    EXPECT_FALSE(view.isTrayIconVisible());
}

TEST_F(MainWindowLogicTest, FirstTickWaitsForTheOtherWindows)
{
    storeSettings(u"/srv/print/"_s, 10);
    bool windowsExist = false;
    logic.hooks.secondaryWindowsExist = [&] { return windowsExist; };

    tick(2);
    EXPECT_EQ(kernel.state.firstTickPending, 1);
    EXPECT_FALSE(active());

    windowsExist = true;
    tick(1);
    EXPECT_EQ(kernel.state.firstTickPending, 0);
    EXPECT_TRUE(active());
}

TEST_F(MainWindowLogicTest, ResellerLogoShowsOnlyWhenItsFileExists)
{
    tick(1);
    EXPECT_FALSE(view.isVisible(Control::OEMlogo));

    const QString logo = kernel.StartDirectory + u"OEMlogo.bmp"_s;
    QFile file(logo);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    FreshFrame fresh(kernel.StartDirectory, store, spooler, printer);
    fresh.logic.timerTick();
    EXPECT_TRUE(fresh.view.isVisible(Control::OEMlogo));
    EXPECT_EQ(fresh.view.picture(Control::OEMlogo), logo);
}

TEST_F(MainWindowLogicTest, StartMinimisedGoesToTheTrayAndAClickBringsItBack)
{
    storeSettings(u"/srv/print/"_s, 10);
    store.values()[u"StartMinimized"_s] = 1;

    tick(1);
    EXPECT_FALSE(view.isWindowVisible(Window::Main));
    EXPECT_TRUE(view.isTrayIconVisible());

    view.setMinimized(true);
    logic.trayLeftClick();
    EXPECT_TRUE(view.isWindowVisible(Window::Main));
    EXPECT_FALSE(view.isMinimized());
    EXPECT_FALSE(view.isTrayIconVisible());

    logic.clicked(Control::BNminimize);
    EXPECT_FALSE(view.isWindowVisible(Window::Main));
    EXPECT_TRUE(view.isTrayIconVisible());
}

TEST_F(MainWindowLogicTest, QuitSavesOnlyAfterTheFirstTick)
{
    logic.clicked(Control::BNquit);
    EXPECT_TRUE(view.terminateRequested());
    EXPECT_TRUE(store.values().isEmpty());

    tick(1);
    view.setWindowGeometry(Window::Main, QRect(12, 34, 779, 556));
    logic.clicked(Control::BNquit);
    EXPECT_EQ(store.values().value(u"WinX"_s).toInt(), 12);
    EXPECT_EQ(store.values().value(u"WinY"_s).toInt(), 34);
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
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mainLeft);
        store.values()[u"BaseDirectory"_s] = u"/srv/print/"_s;
        store.values()[u"WinX"_s] = c.mainLeft;
        store.values()[u"WinY"_s] = 77;
        FreshFrame fresh(kernel.StartDirectory, store, spooler, printer);
        fresh.view.setWindowGeometry(Window::Help, QRect(0, 0, 200, 556));
        fresh.logic.timerTick();
        EXPECT_EQ(fresh.view.windowGeometry(Window::Help), QRect(c.helpLeft, 77, 200, 556));
    }
}

TEST_F(MainWindowLogicTest, OtherSubsystemsReceiveTheEventsOfTheirControls)
{
    QStringList heard;
    handlers.onClicked(Control::CB3, [&] { heard << u"CB3 clicked"_s; });
    handlers.onClicked(Control::CB3, [&] { heard << u"CB3 clicked again"_s; });
    handlers.onMouseUp(Control::RBmove, [&] { heard << u"RBmove up"_s; });
    handlers.onChanged(Control::EDbaseDir, [&] { heard << u"EDbaseDir changed"_s; });
    handlers.onKeyReleased(Control::EDwidthmm, [&] { heard << u"EDwidthmm key"_s; });
    handlers.onItemPicked(Control::LBfolders, [&] { heard << u"LBfolders picked"_s; });

    logic.clicked(Control::CB3);
    logic.mouseUp(Control::RBmove);
    logic.changed(Control::EDbaseDir);
    logic.keyReleased(Control::EDwidthmm);
    logic.itemPicked(Control::LBfolders);
    logic.clicked(Control::CB2);
    logic.itemPicked(Control::RBmove);
    view.setChecked(Control::CB3, true); // a change made by program raises the click as well

    EXPECT_EQ(heard, QStringList({u"CB3 clicked"_s, u"CB3 clicked again"_s, u"RBmove up"_s,
                                  u"EDbaseDir changed"_s, u"EDwidthmm key"_s, u"LBfolders picked"_s,
                                  u"CB3 clicked"_s, u"CB3 clicked again"_s}));
}

} // namespace
