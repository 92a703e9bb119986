// The main window's logic: start-up at the first tick, the countdown to each scan, operation state,
// tabs, tray and quit. It sees the window only through MainView and hears it through MainViewEvents.
#pragma once

#include "core/OperationDisplay.h"
#include "platform/MainViewEvents.h"

#include <functional>

class Kernel;
class ControlHandlers;
class GraphicPrinter;
class MainView;
class Settings;
class Spooler;

class MainWindowLogic : public MainViewEvents, public OperationDisplay {
public:
    /// Work of other subsystems that start-up, the tabs and the countdown call. An empty hook does nothing.
    /// Late-bound: the printer setup, the basic setup and the scan cycle take this logic as their
    /// operation display, so they exist only after it. The run without a window has no help window.
    struct Hooks {
        /// The help window and the copies dialog exist; until they do, the first tick waits.
        /// Empty: they exist.
        std::function<bool()> secondaryWindowsExist;
        /// Moves printer records of the older layout into PrinterConfigs, once at start-up.
        std::function<void()> movePrinterConfigs;
        /// Starts the direct PDF module, once at start-up after the settings were read.
        std::function<void()> initPdfModule;
        /// The help window's reaction to a new hint (the long part); installed at the first tick.
        std::function<void(const QString& hint)> showHelpForHint;
        /// Refills the folder lists from the base directory named in BaseDirectory.
        std::function<void()> refreshFolderLists;
        /// One scan cycle; it clears and sets state.cycleIdle itself.
        std::function<void()> checkPrintFolders;
    };

    /// Registers the handlers of StartStopButton, MinimizeButton and QuitButton in handlers and enables the
    /// timer. Click events of all other controls go to whatever the other subsystems registered there.
    MainWindowLogic(MainView& view, Kernel& kernel, Settings& settings, Spooler& spooler,
                    GraphicPrinter& printer, ControlHandlers& handlers);

    Hooks hooks;

    /// Once a second: the start-up work while it is pending, then the countdown to the next scan.
    void timerTick() override;
    void clicked(Control control) override;
    void mouseUp(Control control) override;
    void changed(Control control) override;
    void keyReleased(Control control) override;
    void itemPicked(Control list) override;
    /// The operator picked a tab.
    void tabChanged() override;
    /// Out of the tray.
    void trayLeftClick() override { showFromTray(); }
    void hintChanged(const QString& hint) override;

    /// Starts or stops operation; a start needs a base directory of at least five characters.
    void toggleOperation();
    void ShowOperationState() override;
    void minimizeToTray() override;
    void showFromTray() override;
    void quit();

private:
    void firstTick();
    void countDown();
    bool baseDirectoryDefined() const;
    void fillPrinterLists();
    void placeHelpWindow();
    void showPrinciplePicture();

    MainView& m_view;
    Kernel& m_kernel;
    Settings& m_settings;
    Spooler& m_spooler;
    GraphicPrinter& m_printer;
    ControlHandlers& m_handlers;
    bool m_helpForHintInstalled = false;
};
