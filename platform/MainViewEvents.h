// What the main window reports to the logic: the form's events, raised by the window layer.
#pragma once

#include "platform/Control.h"

#include <QString>

class MainViewEvents {
public:
    virtual ~MainViewEvents() = default;

    /// The one-second timer fired.
    virtual void timerTick() = 0;
    /// A button, check box or radio button was clicked (also when set by program and its state changed).
    virtual void clicked(Control control) = 0;
    /// A mouse button was released over a control (radio buttons of the after-print group).
    virtual void mouseUp(Control control) = 0;
    /// The text of an edit, the value of a spin field or the state of a radio button changed, by the
    /// operator or by program.
    virtual void changed(Control control) = 0;
    /// A key was released in an edit (page size fields).
    virtual void keyReleased(Control control) = 0;
    /// The operator picked an item of a list.
    virtual void itemPicked(Control list) = 0;
    /// The operator picked a tab.
    virtual void tabChanged() = 0;
    /// Left mouse button pressed on the tray icon.
    virtual void trayLeftClick() = 0;
    /// The long part of the hint under the mouse changed.
    virtual void hintChanged(const QString& hint) = 0;
};
