// Creates and maps the window with the properties a window manager and our window port read.
#include "tests/peers/PeerWindow.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>

#include <unistd.h>

// The WM_DELETE_WINDOW atom is interned once here, because both XSetWMProtocols and isCloseRequest
// use it.
PeerWindow::PeerWindow(Display* display, const std::string& title, const std::string& windowClass, Window transientFor)
    : m_display(display), m_deleteWindow(XInternAtom(display, "WM_DELETE_WINDOW", False))
{
    const int screen = DefaultScreen(display);
    m_window = XCreateSimpleWindow(display, RootWindow(display, screen), 10, 10, 320, 200, 1,
                                   BlackPixel(display, screen), WhitePixel(display, screen));
    // Key presses feed KeyRecorder; structure and focus events are selected as well.
    XSelectInput(display, m_window, KeyPressMask | StructureNotifyMask | FocusChangeMask);

    XStoreName(display, m_window, title.c_str());
    // The title is set both as WM_NAME and as the UTF-8 _NET_WM_NAME.
    XChangeProperty(display, m_window, XInternAtom(display, "_NET_WM_NAME", False),
                    XInternAtom(display, "UTF8_STRING", False), 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(title.c_str()), static_cast<int>(title.size()));
    // XClassHint takes non-const char pointers, so a copy of the class string is used for both
    // name and class.
    std::string name = windowClass;
    XClassHint hint{name.data(), name.data()};
    XSetClassHint(display, m_window, &hint);
    // Xlib expects 32-bit format property data as an array of long, so the process id is stored in
    // a long.
    const long pid = getpid();
    XChangeProperty(display, m_window, XInternAtom(display, "_NET_WM_PID", False), XA_CARDINAL, 32,
                    PropModeReplace, reinterpret_cast<const unsigned char*>(&pid), 1);
    // With WM_DELETE_WINDOW registered, the close box sends a ClientMessage that isCloseRequest
    // recognises instead of the connection being cut.
    XSetWMProtocols(display, m_window, &m_deleteWindow, 1);
    XWMHints hints{};
    // The input hint tells the window manager this window takes keyboard focus, which key tests
    // need.
    hints.flags = InputHint;
    hints.input = True;
    XSetWMHints(display, m_window, &hints);
    // A transientFor of 0 means a plain top-level window; any other value makes this a dialog of
    // that window.
    if (transientFor != 0)
        XSetTransientForHint(display, m_window, transientFor);
    XMapRaised(display, m_window);
    // Flushed so the window appears before the caller waits on anything.
    XFlush(display);
}

PeerWindow::~PeerWindow()
{
    XDestroyWindow(m_display, m_window);
    XFlush(m_display);
}

bool PeerWindow::isCloseRequest(const XEvent& event) const
{
    // True only for a ClientMessage sent to this window whose first data word is WM_DELETE_WINDOW.
    return event.type == ClientMessage && event.xclient.window == m_window
        && static_cast<Atom>(event.xclient.data.l[0]) == m_deleteWindow;
}
