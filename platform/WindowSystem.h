// Port: the top-level windows of all applications on the desktop.
#pragma once

#include <QList>
#include <QString>

/// A top-level window of any application; 0 is no window.
using WindowId = quint64;

class WindowSystem {
public:
    virtual ~WindowSystem() = default;

    /// Application windows, front to back.
    virtual QList<WindowId> topLevelWindows() const = 0;
    virtual bool isVisible(WindowId window) const = 0;
    /// The process that owns the window; 0 when unknown.
    virtual quint32 processId(WindowId window) const = 0;
    /// Minimises the window without giving it the focus.
    virtual void minimizeNoActivate(WindowId window) = 0;
    /// Asks the window to close, as its close button would.
    virtual void close(WindowId window) = 0;
    /// The pop-up owned by the window that was active last (a dialog), or the window itself.
    virtual WindowId lastActivePopup(WindowId window) const = 0;
    /// The window with the user's focus, or 0.
    virtual WindowId foregroundWindow() const = 0;
    virtual QString title(WindowId window) const = 0;
    /// The first top-level window of that class, or 0.
    virtual WindowId findByClass(const QString& windowClass) const = 0;
};
