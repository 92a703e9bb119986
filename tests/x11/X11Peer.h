// A test peer program with an X11 window, started for one test and ended with it.
#pragma once

#include "platform/WindowSystem.h"

#include <QProcess>
#include <QStringList>

#include <functional>

/// Skips the test when no display was set up (outside scripts/test.sh).
#define TRELVO_REQUIRE_DISPLAY()                                                                           \
    if (qEnvironmentVariableIsEmpty("DISPLAY"))                                                           \
    GTEST_SKIP() << "DISPLAY is not set: run under scripts/test.sh (scripts/test-env/x11.sh)"

/// Polls the condition for up to timeoutMs of real time.
bool waitUntil(const std::function<bool()>& condition, int timeoutMs = 5000);

class X11Peer {
public:
    /// program: a file name under the build's tests/peers directory.
    X11Peer(const QString& program, const QStringList& arguments);
    ~X11Peer();

    bool started() const { return m_process.state() == QProcess::Running; }
    quint32 pid() const { return static_cast<quint32>(m_process.processId()); }
    /// The peer's first visible window, waiting for it to appear; 0 when it does not.
    WindowId waitForWindow(const WindowSystem& windows, int timeoutMs = 5000) const;
    /// Waits until the window manager has given the peer's window the focus.
    bool waitForFocus(const WindowSystem& windows, WindowId window, int timeoutMs = 5000) const;
    bool waitForExit(int timeoutMs = 5000);

private:
    QProcess m_process;
};
