// A plain X11 top-level window for the test peers: title, class, process id, close box.
#pragma once

#include <X11/Xlib.h>

#include <string>

class PeerWindow {
public:
    PeerWindow(Display* display, const std::string& title, const std::string& windowClass, Window transientFor = 0);
    ~PeerWindow();
    PeerWindow(const PeerWindow&) = delete;
    PeerWindow& operator=(const PeerWindow&) = delete;

    Window id() const { return m_window; }
    /// The event asks this window to close (WM_DELETE_WINDOW).
    bool isCloseRequest(const XEvent& event) const;

private:
    Display* m_display;
    Window m_window;
    Atom m_deleteWindow;
};
