#include "tests/x11/X11Peer.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QThread>

bool waitUntil(const std::function<bool()>& condition, int timeoutMs)
{
    QDeadlineTimer deadline(timeoutMs);
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents();
        QThread::msleep(20);
    }
    return true;
}

X11Peer::X11Peer(const QString& program, const QStringList& arguments)
{
    m_process.setProcessChannelMode(QProcess::ForwardedChannels);
    m_process.start(QStringLiteral(TRELVO_BINARY_DIR "/tests/peers/") + program, arguments);
    m_process.waitForStarted();
}

X11Peer::~X11Peer()
{
    if (m_process.state() != QProcess::NotRunning) {
        m_process.kill();
        m_process.waitForFinished();
    }
}

WindowId X11Peer::waitForWindow(const WindowSystem& windows, int timeoutMs) const
{
    WindowId found = 0;
    waitUntil(
        [&] {
            for (const WindowId window : windows.topLevelWindows()) {
                if (windows.processId(window) == pid() && windows.isVisible(window)) {
                    found = window;
                    return true;
                }
            }
            return false;
        },
        timeoutMs);
    return found;
}

bool X11Peer::waitForFocus(const WindowSystem& windows, WindowId window, int timeoutMs) const
{
    return waitUntil([&] { return windows.foregroundWindow() == window; }, timeoutMs);
}

bool X11Peer::waitForExit(int timeoutMs)
{
    return m_process.waitForFinished(timeoutMs);
}
