// The desktop's windows through X11 and the window manager's EWMH properties.
#pragma once

#include "platform/WindowSystem.h"
#include "platform/linux/X11Connection.h"

#include <vector>

class X11WindowSystem : public WindowSystem {
public:
    /// Client windows of the window manager (_NET_CLIENT_LIST_STACKING), front to back.
    QList<WindowId> topLevelWindows() const override;
    /// Shown or minimised (a window the manager has in normal or iconic state).
    bool isVisible(WindowId window) const override;
    /// _NET_WM_PID.
    quint32 processId(WindowId window) const override;
    /// Iconifies; the window manager gives it no focus.
    void minimizeNoActivate(WindowId window) override;
    /// WM_DELETE_WINDOW when the window takes it, else the window manager's close request.
    void close(WindowId window) override;
    /// The front-most shown window that is transient for it, or the window itself.
    WindowId lastActivePopup(WindowId window) const override;
    /// _NET_ACTIVE_WINDOW.
    WindowId foregroundWindow() const override;
    /// _NET_WM_NAME, else WM_NAME.
    QString title(WindowId window) const override;
    /// By the class part of WM_CLASS, ignoring letter case, front to back.
    WindowId findByClass(const QString& windowClass) const override;

private:
    std::vector<unsigned long> cardinals(unsigned long window, const char* property, unsigned long type) const;
    QString utf8Property(unsigned long window, const char* property) const;

    X11Connection m_x;
};
