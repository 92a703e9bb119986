// Opens the display and makes X errors (a window gone meanwhile) harmless instead of fatal.
#include "platform/linux/X11Connection.h"

#include <X11/Xlib.h>

namespace {

// Windows of other programs can vanish between two requests: Xlib's default handler would end the
// process on the BadWindow that follows.
int ignoreError(Display*, XErrorEvent*)
{
    return 0;
}

} // namespace

X11Connection::X11Connection() : m_display(XOpenDisplay(nullptr))
{
    if (m_display)
        XSetErrorHandler(ignoreError);
}

X11Connection::~X11Connection()
{
    if (m_display)
        XCloseDisplay(m_display);
}

unsigned long X11Connection::atom(const char* name) const
{
    return m_display ? XInternAtom(m_display, name, False) : 0;
}
