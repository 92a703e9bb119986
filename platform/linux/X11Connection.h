// A connection to the X display for one of our X11 ports; Xlib itself stays in the .cpp files.
#pragma once

struct _XDisplay;

class X11Connection {
public:
    /// Opens $DISPLAY; without a display every query of the ports answers "nothing".
    X11Connection();
    ~X11Connection();
    X11Connection(const X11Connection&) = delete;
    X11Connection& operator=(const X11Connection&) = delete;

    _XDisplay* display() const { return m_display; }
    /// The atom of the name, created if needed.
    unsigned long atom(const char* name) const;

private:
    _XDisplay* m_display;
};
