// EWMH client list, WM_STATE, _NET_WM_PID, transient-for dialogs, iconify and WM_DELETE_WINDOW.
#include "platform/linux/X11WindowSystem.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>

namespace {

constexpr long wmStateNormal = 1;
constexpr long wmStateIconic = 3;

} // namespace

std::vector<unsigned long> X11WindowSystem::cardinals(unsigned long window, const char* property,
                                                      unsigned long type) const
{
    std::vector<unsigned long> values;
    Display* display = m_x.display();
    if (!display || window == 0)
        return values;
    Atom actualType = 0;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(display, window, m_x.atom(property), 0, 65536, False, type, &actualType, &format,
                           &count, &after, &data)
            == Success
        && data && format == 32) {
        const auto* longs = reinterpret_cast<const unsigned long*>(data);
        values.assign(longs, longs + count);
    }
    if (data)
        XFree(data);
    return values;
}

QString X11WindowSystem::utf8Property(unsigned long window, const char* property) const
{
    Display* display = m_x.display();
    Atom actualType = 0;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    QString text;
    if (XGetWindowProperty(display, window, m_x.atom(property), 0, 65536, False, m_x.atom("UTF8_STRING"),
                           &actualType, &format, &count, &after, &data)
            == Success
        && data && format == 8)
        text = QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(count));
    if (data)
        XFree(data);
    return text;
}

QList<WindowId> X11WindowSystem::topLevelWindows() const
{
    if (!m_x.display())
        return {};
    const Window root = DefaultRootWindow(m_x.display());
    std::vector<unsigned long> clients = cardinals(root, "_NET_CLIENT_LIST_STACKING", XA_WINDOW);
    if (clients.empty())
        clients = cardinals(root, "_NET_CLIENT_LIST", XA_WINDOW);
    else
        std::reverse(clients.begin(), clients.end()); // the stacking list runs bottom to top
    return QList<WindowId>(clients.begin(), clients.end());
}

bool X11WindowSystem::isVisible(WindowId window) const
{
    if (!m_x.display())
        return false;
    const std::vector<unsigned long> state = cardinals(window, "WM_STATE", m_x.atom("WM_STATE"));
    if (!state.empty())
        return static_cast<long>(state[0]) == wmStateNormal || static_cast<long>(state[0]) == wmStateIconic;
    XWindowAttributes attributes{};
    return XGetWindowAttributes(m_x.display(), window, &attributes) && attributes.map_state == IsViewable;
}

quint32 X11WindowSystem::processId(WindowId window) const
{
    const std::vector<unsigned long> pid = cardinals(window, "_NET_WM_PID", XA_CARDINAL);
    return pid.empty() ? 0 : static_cast<quint32>(pid[0]);
}

void X11WindowSystem::minimizeNoActivate(WindowId window)
{
    Display* display = m_x.display();
    if (!display || window == 0)
        return;
    XIconifyWindow(display, window, DefaultScreen(display));
    XFlush(display);
}

void X11WindowSystem::close(WindowId window)
{
    Display* display = m_x.display();
    if (!display || window == 0)
        return;
    const Atom deleteWindow = m_x.atom("WM_DELETE_WINDOW");
    Atom* protocols = nullptr;
    int count = 0;
    bool takesDelete = false;
    if (XGetWMProtocols(display, window, &protocols, &count)) {
        takesDelete = std::find(protocols, protocols + count, deleteWindow) != protocols + count;
        XFree(protocols);
    }
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.format = 32;
    event.xclient.window = window;
    if (takesDelete) {
        event.xclient.message_type = m_x.atom("WM_PROTOCOLS");
        event.xclient.data.l[0] = static_cast<long>(deleteWindow);
        event.xclient.data.l[1] = CurrentTime;
        XSendEvent(display, window, False, NoEventMask, &event);
    } else {
        event.xclient.message_type = m_x.atom("_NET_CLOSE_WINDOW");
        event.xclient.data.l[0] = CurrentTime;
        event.xclient.data.l[1] = 2; // asked on the user's behalf
        XSendEvent(display, DefaultRootWindow(display), False, SubstructureRedirectMask | SubstructureNotifyMask,
                   &event);
    }
    XFlush(display);
}

WindowId X11WindowSystem::lastActivePopup(WindowId window) const
{
    Display* display = m_x.display();
    if (!display || window == 0)
        return window;
    for (const WindowId candidate : topLevelWindows()) {
        Window owner = 0;
        if (candidate == window || !XGetTransientForHint(display, candidate, &owner) || owner != window)
            continue;
        XWindowAttributes attributes{};
        if (XGetWindowAttributes(display, candidate, &attributes) && attributes.map_state == IsViewable)
            return candidate;
    }
    return window;
}

WindowId X11WindowSystem::foregroundWindow() const
{
    if (!m_x.display())
        return 0;
    const std::vector<unsigned long> active =
        cardinals(DefaultRootWindow(m_x.display()), "_NET_ACTIVE_WINDOW", XA_WINDOW);
    return active.empty() ? 0 : active[0];
}

QString X11WindowSystem::title(WindowId window) const
{
    Display* display = m_x.display();
    if (!display || window == 0)
        return {};
    if (QString name = utf8Property(window, "_NET_WM_NAME"); !name.isEmpty())
        return name;
    XTextProperty property{};
    if (!XGetWMName(display, window, &property) || !property.value)
        return {};
    const auto* bytes = reinterpret_cast<const char*>(property.value);
    const auto size = static_cast<qsizetype>(property.nitems);
    QString name = property.encoding == XA_STRING ? QString::fromLatin1(bytes, size)
        : property.encoding == m_x.atom("UTF8_STRING") ? QString::fromUtf8(bytes, size)
                                                        : QString::fromLocal8Bit(bytes, size);
    XFree(property.value);
    return name;
}

WindowId X11WindowSystem::findByClass(const QString& windowClass) const
{
    Display* display = m_x.display();
    if (!display)
        return 0;
    for (const WindowId window : topLevelWindows()) {
        XClassHint hint{};
        if (!XGetClassHint(display, window, &hint))
            continue;
        const bool matches = hint.res_class
            && QString::fromLatin1(hint.res_class).compare(windowClass, Qt::CaseInsensitive) == 0;
        XFree(hint.res_name);
        XFree(hint.res_class);
        if (matches)
            return window;
    }
    return 0;
}
