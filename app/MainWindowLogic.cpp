// The main window's logic: first tick, countdown, operation state, tabs, tray and quit.
#include "app/MainWindowLogic.h"

#include "config/Settings.h"
#include "engine/ControlHandlers.h"
#include "engine/Kernel.h"
#include "platform/GraphicPrinter.h"
#include "platform/MainView.h"
#include "platform/Spooler.h"

#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace {
constexpr int minimumBaseDirectoryLength = 5;
constexpr int helpWindowGap = 5;
const QPoint firstRunPosition(30, 30);

void run(const std::function<void()>& hook)
{
    if (hook)
        hook();
}
} // namespace

MainWindowLogic::MainWindowLogic(MainView& view, C_Kernel& kernel, Settings& settings, Spooler& spooler,
                                 GraphicPrinter& printer, ControlHandlers& handlers)
    : m_view(view), m_kernel(kernel), m_settings(settings), m_spooler(spooler), m_printer(printer),
      m_handlers(handlers)
{
    m_handlers.onClicked(Control::BNstartStop, [this] { BNstartStopClick(); });
    m_handlers.onClicked(Control::BNminimize, [this] { BNminimizeClick(); });
    m_handlers.onClicked(Control::BNquit, [this] { BNquitClick(); });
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
    if (m_helpForHintInstalled && hooks.showHelpForHint)
        hooks.showHelpForHint(hint);
}

void MainWindowLogic::TaktTimer()
{
    if (m_kernel.state.firstTickPending == 1) {
        if (hooks.secondaryWindowsExist && !hooks.secondaryWindowsExist())
            return;
        firstTick();
    }
    countDown();
}

void MainWindowLogic::firstTick()
{
    OperationState& state = m_kernel.state;
    m_view.setTimerEnabled(false);

    const bool settingsLoaded = m_settings.LoadSettings();
    if (settingsLoaded) {
        m_settings.ShowBasicSettings();
        state.autoStartWithheld = false;
    } else {
        m_view.showTab(Control::TabSheet1);
        // The operator's first sight is this tab: show the principle drawing, as a tab change would.
        showPrinciplePicture();
        state.operationActive = 0;
        QRect geometry = m_view.windowGeometry(Window::Main);
        geometry.moveTopLeft(firstRunPosition);
        m_view.setWindowGeometry(Window::Main, geometry);
    }
    run(hooks.movePrinterConfigs);
    run(hooks.initPdfModule);
    m_helpForHintInstalled = true;
    ShowOperationState();

    const QString logo = m_kernel.StartDirectory + u"OEMlogo.bmp"_s;
    if (QFileInfo::exists(logo)) {
        m_view.setVisible(Control::OEMlogo, true);
        m_view.loadPicture(Control::OEMlogo, logo);
    }
    m_view.hideTaskbarButton();
    m_view.setTrayIconVisible(false);
    m_view.setText(Control::LBdefaultPrinter, m_spooler.defaultPrinterName());
    placeHelpWindow();
    if (m_view.isChecked(Control::CBminimize))
        BNminimizeClick();
    if (settingsLoaded)
        m_settings.SaveSettings();
    if (!state.autoStartWithheld)
        BNstartStopClick();

    state.firstTickPending = 0;
    m_view.setTimerEnabled(true);
}

void MainWindowLogic::countDown()
{
    OperationState& state = m_kernel.state;
    // A tick that arrives while a cycle pumps messages leaves the countdown alone.
    if (state.operationActive == 0 || state.cycleIdle == 0)
        return;
    state.countdown -= 1;
    if (state.countdown < 1) {
        run(hooks.checkPrintFolders);
        state.countdown = m_kernel.Frequency;
    }
    m_view.setText(Control::LBnextcheck, QString::number(state.countdown));
}

void MainWindowLogic::BNstartStopClick()
{
    OperationState& state = m_kernel.state;
    state.operationActive = state.operationActive == 1 ? 0 : 1;
    if (state.operationActive == 1 && !baseDirectoryDefined()) {
        m_view.setVisible(Control::LBchoose, true);
        m_view.showTab(Control::TabSheet1);
        // The operator's first sight is this tab: show the principle drawing, as a tab change would.
        showPrinciplePicture();
        state.operationActive = 0;
        return;
    }
    ShowOperationState();
    if (state.operationActive == 1) {
        run(hooks.refreshFolderLists);
        fillPrinterLists();
        m_view.setColor(Control::Panel, QColor(0, 255, 0));
    }
}

void MainWindowLogic::ShowOperationState()
{
    const bool active = m_kernel.state.operationActive == 1;
    m_view.setText(Control::BNstartStop, active ? u"Stop operation"_s : u"Start operation"_s);
    m_view.setColor(Control::Panel, active ? QColor(0, 255, 0) : QColor(255, 0, 0));
    m_view.setText(Control::Panel, active ? u"Trelvo active"_s : u"Trelvo inactive"_s);
    m_view.setVisible(Control::BNquit, !active);
    m_view.setText(Control::TabSheet1, active ? QString() : u"Basic Setup"_s);
    m_view.setText(Control::TabSheet2, active ? QString() : u"Printers / Folders"_s);
    m_view.setText(Control::TabSheet4, active ? QString() : u"Advanced Settings"_s);
}

void MainWindowLogic::PageControl1Change()
{
    if (m_kernel.state.operationActive == 1) {
        m_view.showTab(Control::TabSheet3);
        return;
    }
    if (!baseDirectoryDefined()) {
        m_view.setVisible(Control::LBchoose, true);
        if (m_view.currentTab() == Control::TabSheet2)
            m_view.showTab(Control::TabSheet1);
        return;
    }
    m_view.setVisible(Control::LBchoose, false);
    run(hooks.refreshFolderLists);
    fillPrinterLists();
    ShowOperationState();
    m_view.setVisible(Control::PanelFolderSettings, false);
    const Control tab = m_view.currentTab();
    if (tab == Control::TabSheet3)
        m_view.hideWindow(Window::Help);
    // A missing principle picture leaves the image empty; the tab change goes on regardless.
    if (tab == Control::TabSheet1)
        showPrinciplePicture();
    if (m_kernel.state.firstTickPending == 0)
        m_settings.SaveSettings();
    m_settings.LoadSettings();
}

void MainWindowLogic::BNminimizeClick()
{
    m_view.hideTaskbarButton();
    m_view.setTrayIconVisible(true);
    m_view.hideWindow(Window::Main);
}

void MainWindowLogic::TBNAreaLeftClick()
{
    m_view.showWindow(Window::Main);
    if (m_view.isMinimized())
        m_view.restoreWindow();
    m_view.hideTaskbarButton();
    m_view.setTrayIconVisible(false);
}

void MainWindowLogic::BNquitClick()
{
    m_view.terminateApplication();
    if (m_kernel.state.firstTickPending == 0)
        m_settings.SaveSettings();
}

bool MainWindowLogic::baseDirectoryDefined() const
{
    return m_view.text(Control::EDbaseDir).size() >= minimumBaseDirectoryLength;
}

void MainWindowLogic::fillPrinterLists()
{
    // The names and the index come from the same printer object, so the selection names the
    // printer the setup tab will query.
    const QStringList names = m_printer.printers();
    if (names.isEmpty())
        return;
    m_view.setItems(Control::LBprinters, names);
    m_view.setItems(Control::LBprinters2, names);
    m_view.setSelectedIndex(Control::LBprinters, m_printer.printerIndex());
}

void MainWindowLogic::showPrinciplePicture()
{
    m_view.loadPicture(Control::Image7, m_kernel.StartDirectory + u"ap_principle.jpg"_s);
}

void MainWindowLogic::placeHelpWindow()
{
    const QRect main = m_view.windowGeometry(Window::Main);
    QRect help = m_view.windowGeometry(Window::Help);
    const int left =
        main.left() >= help.width() + helpWindowGap ? main.left() - help.width() : main.left() + main.width();
    help.moveTopLeft(QPoint(left, main.top()));
    m_view.setWindowGeometry(Window::Help, help);
}
