// The main window's logic: first tick, countdown, operation state, tabs, tray and quit.
#include "app/MainWindowLogic.h"

#include "app/HelpWindowPlacement.h"
#include "config/Settings.h"
#include "engine/ArchiveFolder.h"
#include "core/ControlHandlers.h"
#include "core/Kernel.h"
#include "platform/GraphicPrinter.h"
#include "platform/MainView.h"
#include "platform/Spooler.h"

#include <QFileInfo>

#include <algorithm>

namespace {
// A base directory text of fewer than five characters, such as "abcd", counts as not chosen.
constexpr int minimumBaseDirectoryLength = 5;
// Where the main window goes when no settings could be loaded.
const QPoint firstRunPosition(30, 30);

// An unset hook is skipped, so every hook stays optional.
void run(const std::function<void()>& hook)
{
    if (hook)
        hook();
}
} // namespace

MainWindowLogic::MainWindowLogic(MainView& view, Kernel& kernel, Settings& settings, Spooler& spooler,
                                 GraphicPrinter& printer, ControlHandlers& handlers)
    : m_view(view), m_kernel(kernel), m_settings(settings), m_spooler(spooler), m_printer(printer),
      m_handlers(handlers)
{
    // Buttons are bound once here; clicked() later routes each click through the handlers.
    m_handlers.onClicked(Control::StartStopButton, [this] { toggleOperation(); });
    m_handlers.onClicked(Control::MinimizeButton, [this] { minimizeToTray(); });
    m_handlers.onClicked(Control::QuitButton, [this] { quit(); });
    // Enabled so the first tick can run the deferred setup.
    m_view.setTimerEnabled(true);
}

void MainWindowLogic::clicked(Control control)
{
    m_handlers.dispatch(ControlHandlers::Event::Clicked, control);
}

void MainWindowLogic::mouseUp(Control control)
{
    m_handlers.dispatch(ControlHandlers::Event::MouseUp, control);
}

void MainWindowLogic::changed(Control control)
{
    m_handlers.dispatch(ControlHandlers::Event::Changed, control);
}

void MainWindowLogic::keyReleased(Control control)
{
    m_handlers.dispatch(ControlHandlers::Event::KeyReleased, control);
}

void MainWindowLogic::itemPicked(Control list)
{
    m_handlers.dispatch(ControlHandlers::Event::ItemPicked, list);
}

void MainWindowLogic::hintChanged(const QString& hint)
{
    // Hints are ignored until firstTick has finished loading settings and running the setup hooks.
    if (m_helpForHintInstalled && hooks.showHelpForHint)
        hooks.showHelpForHint(hint);
}

void MainWindowLogic::timerTick()
{
    if (m_kernel.state.firstTickPending) {
        // The first tick waits until the secondary windows exist; returning early also skips the
        // countdown.
        if (hooks.secondaryWindowsExist && !hooks.secondaryWindowsExist())
            return;
        firstTick();
    }
    countDown();
}

void MainWindowLogic::firstTick()
{
    OperationState& state = m_kernel.state;
    // Off during the setup so no tick is handled while it runs; switched on again at its end.
    m_view.setTimerEnabled(false);

    // Shown until a stored archive folder replaces it.
    m_view.setText(Control::ArchiveFolder, defaultArchiveFolder(m_kernel.startDirectory));
    // Loaded settings clear autoStartWithheld, so the operation is started at the end; without
    // them the setup tab is shown and operation stays off.
    const bool settingsLoaded = m_settings.LoadSettings();
    if (settingsLoaded) {
        m_settings.ShowBasicSettings();
        state.autoStartWithheld = false;
    } else {
        m_view.showTab(Control::BasicSetupTab);
        // The operator's first sight is this tab: show the principle drawing, as a tab change would.
        showPrinciplePicture();
        state.operationActive = false;
        QRect geometry = m_view.windowGeometry(Window::Main);
        geometry.moveTopLeft(firstRunPosition);
        m_view.setWindowGeometry(Window::Main, geometry);
    }
    run(hooks.movePrinterConfigs);
    run(hooks.initPdfModule);
    // From here on hint changes reach the help window.
    m_helpForHintInstalled = true;
    ShowOperationState();

    const QString logo = m_kernel.startDirectory + QStringLiteral("OEMlogo.bmp");
    if (QFileInfo::exists(logo)) {
        m_view.setVisible(Control::LogoPicture, true);
        m_view.loadPicture(Control::LogoPicture, logo);
    }
    m_view.hideTaskbarButton();
    m_view.setTrayIconVisible(false);
    m_view.setText(Control::DefaultPrinterLabel, m_spooler.defaultPrinterName());
    placeHelpWindow();
    if (m_view.isChecked(Control::StartMinimized))
        minimizeToTray();
    // Saved only after a successful load, so a failed load never writes the view's defaults over
    // the stored settings.
    if (settingsLoaded)
        m_settings.SaveSettings();
    // toggleOperation still refuses to start when no base directory is set.
    if (!state.autoStartWithheld)
        toggleOperation();

    // Cleared last: until now tabChanged and quit skip saving, since the view did not yet hold
    // loaded settings.
    state.firstTickPending = false;
    m_view.setTimerEnabled(true);
}

void MainWindowLogic::countDown()
{
    OperationState& state = m_kernel.state;
    // A tick that arrives while a cycle pumps messages leaves the countdown alone.
    if (!state.operationActive || !state.cycleIdle)
        return;
    // Bounded before counting, so no stored or changed value can overflow or stall the countdown.
    state.countdown = std::clamp(state.countdown, 0, Settings::maxFrequency) - 1;
    if (state.countdown < 1) {
        run(hooks.checkPrintFolders);
        state.countdown = std::clamp(m_kernel.frequency, Settings::minFrequency, Settings::maxFrequency);
    }
    m_view.setText(Control::NextCheckLabel, QString::number(state.countdown));
}

void MainWindowLogic::toggleOperation()
{
    OperationState& state = m_kernel.state;
    // Flipped first and undone below when no base directory exists, so a refused start leaves
    // operation off.
    state.operationActive = !state.operationActive;
    if (state.operationActive && !baseDirectoryDefined()) {
        m_view.setVisible(Control::ChooseBaseDirectoryLabel, true);
        m_view.showTab(Control::BasicSetupTab);
        // The operator's first sight is this tab: show the principle drawing, as a tab change would.
        showPrinciplePicture();
        state.operationActive = false;
        return;
    }
    ShowOperationState();
    if (state.operationActive) {
        run(hooks.refreshFolderLists);
        fillPrinterLists();
        m_view.setColor(Control::StatePanel, QColor(0, 255, 0));
    }
}

void MainWindowLogic::ShowOperationState()
{
    const bool active = m_kernel.state.operationActive;
    // Tab captions are emptied while active; together with tabChanged sending every change back to
    // the main tab, setup cannot be altered during operation.
    m_view.setText(Control::StartStopButton,
                   active ? QStringLiteral("Stop operation") : QStringLiteral("Start operation"));
    m_view.setColor(Control::StatePanel, active ? QColor(0, 255, 0) : QColor(255, 0, 0));
    m_view.setText(Control::StatePanel,
                   active ? QStringLiteral("Trelvo active") : QStringLiteral("Trelvo inactive"));
    // Quitting is only offered once operation is stopped.
    m_view.setVisible(Control::QuitButton, !active);
    m_view.setText(Control::BasicSetupTab, active ? QString() : QStringLiteral("Basic Setup"));
    m_view.setText(Control::PrintersTab, active ? QString() : QStringLiteral("Printers / Folders"));
    m_view.setText(Control::AdvancedTab, active ? QString() : QStringLiteral("Advanced Settings"));
}

void MainWindowLogic::tabChanged()
{
    if (m_kernel.state.operationActive) {
        m_view.showTab(Control::MainTab);
        return;
    }
    if (!baseDirectoryDefined()) {
        m_view.setVisible(Control::ChooseBaseDirectoryLabel, true);
        // The printers tab needs a base directory; the basic setup tab stays reachable to choose
        // one.
        if (m_view.currentTab() == Control::PrintersTab)
            m_view.showTab(Control::BasicSetupTab);
        return;
    }
    m_view.setVisible(Control::ChooseBaseDirectoryLabel, false);
    run(hooks.refreshFolderLists);
    fillPrinterLists();
    ShowOperationState();
    m_view.setVisible(Control::FolderSettingsPanel, false);
    const Control tab = m_view.currentTab();
    if (tab == Control::MainTab)
        m_view.hideWindow(Window::Help);
    // A missing principle picture leaves the image empty; the tab change goes on regardless.
    if (tab == Control::BasicSetupTab)
        showPrinciplePicture();
    // Settings are written and then loaded again; before the first tick only the load runs.
    if (!m_kernel.state.firstTickPending)
        m_settings.SaveSettings();
    m_settings.LoadSettings();
}

void MainWindowLogic::minimizeToTray()
{
    m_view.hideTaskbarButton();
    m_view.setTrayIconVisible(true);
    m_view.hideWindow(Window::Main);
}

void MainWindowLogic::showFromTray()
{
    m_view.showWindow(Window::Main);
    // A minimized window is restored as well as shown.
    if (m_view.isMinimized())
        m_view.restoreWindow();
    m_view.hideTaskbarButton();
    m_view.setTrayIconVisible(false);
}

void MainWindowLogic::quit()
{
    m_view.terminateApplication();
    // Before the first tick nothing was loaded, so saving is skipped.
    if (!m_kernel.state.firstTickPending)
        m_settings.SaveSettings();
}

bool MainWindowLogic::baseDirectoryDefined() const
{
    // Only the text length is checked, not whether the directory exists.
    return m_view.text(Control::BaseDirectory).size() >= minimumBaseDirectoryLength;
}

void MainWindowLogic::fillPrinterLists()
{
    // The names and the index come from the same printer object, so the selection names the
    // printer the setup tab will query.
    const QStringList names = m_printer.printers();
    // An empty printer list leaves the lists and selection as they were.
    if (names.isEmpty())
        return;
    m_view.setItems(Control::PrinterList, names);
    m_view.setItems(Control::MainPrinterList, names);
    // Only the setup list gets a selection; the main list just gets the names.
    m_view.setSelectedIndex(Control::PrinterList, m_printer.printerIndex());
}

void MainWindowLogic::showPrinciplePicture()
{
    m_view.loadPicture(Control::PrinciplePicture,
                       m_kernel.startDirectory + QStringLiteral("ap_principle.jpg"));
}

void MainWindowLogic::placeHelpWindow()
{
    // It stays on top, so it must not cover the controls it explains.
    m_view.setWindowGeometry(Window::Help,
                             helpWindowPlace(m_view.windowGeometry(Window::Main), m_view.windowGeometry(Window::Help),
                                             m_view.screenGeometry()));
}
