// What the print job, the printer setup, the scan cycle and the reports change in the main window:
// the operation state shown, and the window into or out of the tray.
#pragma once

class OperationDisplay {
public:
    virtual ~OperationDisplay() = default;

    /// Brings the start button, the state panel, Quit and the setup tab captions in line with the state.
    virtual void ShowOperationState() = 0;
    /// Into the tray.
    virtual void minimizeToTray() = 0;
    /// Out of the tray.
    virtual void showFromTray() = 0;
};
