// Port: what the logic needs of the main window and the application around it.
#pragma once

#include "platform/Control.h"
#include "platform/Window.h"

#include <QColor>
#include <QRect>
#include <QStringList>

class MainView {
public:
    virtual ~MainView() = default;

    /// Caption or text of a label, button, panel, edit, tab or the status bar; shown at once.
    virtual void setText(Control control, const QString& text) = 0;
    virtual QString text(Control control) const = 0;
    virtual void setColor(Control control, const QColor& color) = 0;
    virtual void setVisible(Control control, bool visible) = 0;
    /// The control's own visibility, whatever its parents show.
    virtual bool isVisible(Control control) const = 0;
    virtual void setEnabled(Control control, bool enabled) = 0;
    virtual bool isEnabled(Control control) const = 0;

    virtual bool isChecked(Control control) const = 0;
    /// Check boxes and radio buttons. A change of state raises the control's click handler.
    virtual void setChecked(Control control, bool checked) = 0;
    /// Spin fields: a value set by program is clamped to the field's range.
    virtual int value(Control control) const = 0;
    virtual void setValue(Control control, int value) = 0;

    /// Lists and the report list (one item per line).
    virtual void setItems(Control list, const QStringList& items) = 0;
    virtual QStringList items(Control list) const = 0;
    /// -1 selects nothing.
    virtual void setSelectedIndex(Control list, int index) = 0;
    virtual int selectedIndex(Control list) const = 0;

    /// Showing a tab from code raises no tab-change event.
    virtual void showTab(Control tab) = 0;
    virtual Control currentTab() const = 0;

    virtual void showWindow(Window window) = 0;
    virtual void hideWindow(Window window) = 0;
    virtual bool isWindowVisible(Window window) const = 0;
    virtual bool isMinimized() const = 0;
    /// Brings a minimised main window back to its normal size.
    virtual void restoreWindow() = 0;
    /// Frame position and size in screen pixels.
    virtual QRect windowGeometry(Window window) const = 0;
    virtual void setWindowGeometry(Window window, const QRect& geometry) = 0;
    /// The part of the main window's screen that windows may cover (without panels), in screen pixels.
    virtual QRect screenGeometry() const = 0;

    /// The one-second timer that drives the first tick and the countdown.
    virtual void setTimerEnabled(bool enabled) = 0;
    virtual bool isTimerEnabled() const = 0;
    /// Tray icon with the tip "Trelvo Main Window".
    virtual void setTrayIconVisible(bool visible) = 0;
    virtual bool isTrayIconVisible() const = 0;
    virtual void hideTaskbarButton() = 0;

    /// Loads a picture file into an image control; false when it cannot be loaded.
    virtual bool loadPicture(Control image, const QString& path) = 0;

    /// The message loop ends when the current event returns.
    virtual void terminateApplication() = 0;
};
