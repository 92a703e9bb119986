// The main window port over the Qt forms: finds each control by its objectName and raises the form's events.
#pragma once

#include "platform/MainView.h"
#include "platform/MainViewEvents.h"
#include "platform/qt/HintTracker.h"

#include <QObject>
#include <QSystemTrayIcon>

#include <array>

class QAbstractButton;
class QListWidget;
class QTabWidget;
class QtEventPump;
class MainWindowForm;

class QtMainView : public QObject, public MainView {
    Q_OBJECT

public:
    /// Every control of the Control list must exist on the main form.
    QtMainView(MainWindowForm& main, QWidget& help, QWidget& copies, QtEventPump& pump);
    ~QtMainView() override;

    /// Where the form's events go; none are raised before this is set.
    void setEvents(MainViewEvents* events) { m_events = events; }

    /// The widget behind a control.
    QWidget* widget(Control control) const { return m_widgets[static_cast<std::size_t>(control)]; }

    /// The tray icon, for the problems shown in its tip and colour.
    QSystemTrayIcon& trayIcon() { return m_tray; }

    /// Another start of the program asked this one to show itself: out of the tray and to the front.
    void activateFromOutside();

    void setText(Control control, const QString& text) override;
    QString text(Control control) const override;
    void setColor(Control control, const QColor& color) override;
    void setVisible(Control control, bool visible) override;
    bool isVisible(Control control) const override;
    void setEnabled(Control control, bool enabled) override;
    bool isEnabled(Control control) const override;
    bool isChecked(Control control) const override;
    void setChecked(Control control, bool checked) override;
    int value(Control control) const override;
    void setValue(Control control, int value) override;
    void setItems(Control list, const QStringList& items) override;
    QStringList items(Control list) const override;
    void setSelectedIndex(Control list, int index) override;
    int selectedIndex(Control list) const override;
    void showTab(Control tab) override;
    Control currentTab() const override;
    void showWindow(Window window) override;
    void hideWindow(Window window) override;
    bool isWindowVisible(Window window) const override;
    bool isMinimized() const override;
    void restoreWindow() override;
    QRect windowGeometry(Window window) const override;
    void setWindowGeometry(Window window, const QRect& geometry) override;
    QRect screenGeometry() const override;
    void setTimerEnabled(bool enabled) override;
    bool isTimerEnabled() const override;
    void setTrayIconVisible(bool visible) override;
    bool isTrayIconVisible() const override;
    void hideTaskbarButton() override;
    bool loadPicture(Control image, const QString& path) override;
    void terminateApplication() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    static constexpr std::size_t controlCount = allControls().size();

    void connectControl(Control control, QWidget* widget);
    bool isTab(Control control) const;
    Control controlOf(const QObject* widget) const;
    QWidget* window(Window window) const;
    QListWidget* list(Control control) const;
    QAbstractButton* button(Control control) const;
    void showReportLines();
    void raise(void (MainViewEvents::*handler)(Control), Control control);

    MainWindowForm& m_main;
    QWidget& m_help;
    QWidget& m_copies;
    QtEventPump& m_pump;
    QTabWidget* m_tabs = nullptr;
    std::array<QWidget*, controlCount> m_widgets{};
    MainViewEvents* m_events = nullptr;

    /// The report list's lines; the text control only shows them.
    QStringList m_reportLines;
    bool m_showingTabByCode = false;
    QSystemTrayIcon m_tray;
    bool m_trayIconWanted = false;
    /// Without a system tray the window is iconified where it would hide in the tray.
    bool m_iconifiedForTray = false;
    HintTracker m_hints;
};
