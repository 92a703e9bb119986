// Desktop windows in memory, front to back, recording what was done to them.
#pragma once

#include "platform/WindowSystem.h"

#include <functional>
#include <vector>

class FakeWindowSystem : public WindowSystem {
public:
    struct FakeWindow {
        WindowId id = 0;
        QString windowClass;
        QString title;
        quint32 processId = 0;
        bool visible = true;
        bool minimized = false;
        WindowId popup = 0; ///< an open dialog owned by it
    };

    QList<WindowId> topLevelWindows() const override;
    bool isVisible(WindowId window) const override;
    quint32 processId(WindowId window) const override;
    void minimizeNoActivate(WindowId window) override;
    void close(WindowId window) override;
    WindowId lastActivePopup(WindowId window) const override;
    WindowId foregroundWindow() const override { return m_foreground; }
    QString title(WindowId window) const override;
    WindowId findByClass(const QString& windowClass) const override;

    /// Adds a visible window behind the others and returns its id.
    WindowId add(const QString& windowClass, const QString& title, quint32 processId = 0);
    void remove(WindowId window);
    void setForeground(WindowId window) { m_foreground = window; }
    FakeWindow* find(WindowId window);
    const FakeWindow* find(WindowId window) const;

    /// Every window minimised and closed, in order.
    const std::vector<WindowId>& minimized() const { return m_minimizeCalls; }
    const std::vector<WindowId>& closed() const { return m_closeCalls; }
    /// Runs when a window is asked to close (e.g. the application exits).
    std::function<void(WindowId)> onClose;

private:
    std::vector<FakeWindow> m_windows;
    WindowId m_foreground = 0;
    WindowId m_nextId = 0x100;
    std::vector<WindowId> m_minimizeCalls;
    std::vector<WindowId> m_closeCalls;
};
