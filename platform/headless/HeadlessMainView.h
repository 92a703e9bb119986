// The main window without a window: its controls held in memory, starting as the form is designed,
// and its one-second timer, so the same logic runs where no display exists.
#pragma once

#include "platform/MainView.h"

#include <QMap>
#include <QTimer>

#include <functional>
#include <utility>

class MainViewEvents;

class HeadlessMainView : public MainView {
public:
    HeadlessMainView();

    /// Receives the timer's ticks and the clicks and changes that setting a control raises.
    void setEvents(MainViewEvents* events) { m_events = events; }
    /// What ending the message loop means here.
    std::function<void()> onTerminate;

    void setText(Control control, const QString& text) override;
    QString text(Control control) const override { return m_text.value(control); }
    void setColor(Control control, const QColor& color) override { m_color[control] = color; }
    void setVisible(Control control, bool visible) override { m_visible[control] = visible; }
    bool isVisible(Control control) const override { return m_visible.value(control, true); }
    void setEnabled(Control control, bool enabled) override { m_enabled[control] = enabled; }
    bool isEnabled(Control control) const override { return m_enabled.value(control, true); }
    bool isChecked(Control control) const override { return m_checked.value(control); }
    void setChecked(Control control, bool checked) override;
    int value(Control control) const override { return m_value.value(control); }
    void setValue(Control control, int value) override;
    void setItems(Control list, const QStringList& items) override;
    QStringList items(Control list) const override { return m_items.value(list); }
    void setSelectedIndex(Control list, int index) override { m_selected[list] = index; }
    int selectedIndex(Control list) const override { return m_selected.value(list, -1); }
    void showTab(Control tab) override { m_tab = tab; }
    Control currentTab() const override { return m_tab; }
    void showWindow(Window window) override { m_windowVisible[window] = true; }
    void hideWindow(Window window) override { m_windowVisible[window] = false; }
    bool isWindowVisible(Window window) const override { return m_windowVisible.value(window); }
    bool isMinimized() const override { return m_minimized; }
    void restoreWindow() override { m_minimized = false; }
    QRect windowGeometry(Window window) const override { return m_geometry.value(window); }
    void setWindowGeometry(Window window, const QRect& geometry) override { m_geometry[window] = geometry; }
    /// No window is shown: a screen of the usual size, which tests may change.
    QRect screenGeometry() const override { return m_screen; }
    void setScreenGeometry(const QRect& screen) { m_screen = screen; }
    void setTimerEnabled(bool enabled) override;
    bool isTimerEnabled() const override { return m_timer.isActive(); }
    void setTrayIconVisible(bool visible) override { m_trayIcon = visible; }
    bool isTrayIconVisible() const override { return m_trayIcon; }
    void hideTaskbarButton() override { m_taskbarHidden = true; }
    bool loadPicture(Control image, const QString& path) override;
    void terminateApplication() override;

    QColor color(Control control) const { return m_color.value(control); }
    void setMinimized(bool minimized) { m_minimized = minimized; }
    bool taskbarHidden() const { return m_taskbarHidden; }
    bool terminateRequested() const { return m_terminateRequested; }
    QString picture(Control image) const { return m_picture.value(image); }
    /// Spin-field range, as the form sets it.
    void setRange(Control control, int minimum, int maximum) { m_range[control] = {minimum, maximum}; }

protected:
    /// A check box or radio button changed state: the window raises its click event.
    virtual void raiseClicked(Control control);
    /// A text or value changed: the window raises its change event.
    virtual void raiseChanged(Control control);

private:
    MainViewEvents* m_events = nullptr;
    QTimer m_timer;
    QMap<Control, QString> m_text;
    QMap<Control, QColor> m_color;
    QMap<Control, bool> m_visible;
    QMap<Control, bool> m_enabled;
    QMap<Control, bool> m_checked;
    QMap<Control, int> m_value;
    QMap<Control, std::pair<int, int>> m_range;
    QMap<Control, QStringList> m_items;
    QMap<Control, int> m_selected;
    QMap<Control, QString> m_picture;
    QMap<Window, bool> m_windowVisible;
    QMap<Window, QRect> m_geometry;
    QRect m_screen{0, 0, 1280, 1024};
    Control m_tab = Control::MainTab;
    bool m_minimized = false;
    bool m_trayIcon = false;
    bool m_taskbarHidden = false;
    bool m_terminateRequested = false;
};
