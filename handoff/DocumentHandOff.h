// Prints a word-processor document through the application registered for it, or through the viewer
// driven by keystrokes.
#pragma once

#include "platform/WindowSystem.h"

#include <QList>
#include <QString>

class KeystrokeSender;
class MessagePump;
class ProcessTable;
class Shell;

class DocumentHandOff {
public:
    DocumentHandOff(Shell& shell, ProcessTable& processes, WindowSystem& windows, KeystrokeSender& keys,
                    MessagePump& pump);

    /// Prints the document on the default printer once per copy (at least once). Unless leaveOpen,
    /// waits for the application to exit after each copy; otherwise minimises it at the end.
    /// On false, lastMessage() tells why.
    bool PrintDoc(const QString& file, int copies, bool leaveOpen);
    /// The same on the named printer, where the application can be told one (canPrintTo); the
    /// default printer is then left alone.
    bool PrintDoc(const QString& file, int copies, bool leaveOpen, const QString& printer);
    /// The registered application prints on a printer it is told, not only on the default one.
    bool canPrintTo(const QString& file) const;
    /// Finds the running process of the executable (by file name, any letter case); in window mode
    /// also its first visible top-level window, front to back, which is then minimised.
    bool FindAppProcess(const QString& executablePath, bool windowMode);

    const QString& lastMessage() const { return m_lastMessage; }

private:
    bool printWithApplication(const QString& file, bool leaveOpen, const QString& printer);
    bool printWithViewer(const QString& file, bool firstCopy);
    /// Waits until the application's processes that are not in runningBefore have ended.
    bool waitForExit(const QList<quint32>& runningBefore);
    WindowId firstVisibleWindowOf(quint32 processId) const;
    bool fail(const QString& message);

    Shell& m_shell;
    ProcessTable& m_processes;
    WindowSystem& m_windows;
    KeystrokeSender& m_keys;
    MessagePump& m_pump;

    WindowId m_appWindow = 0;
    quint32 m_appProcessId = 0;
    bool m_wasRunning = false;
    QString m_appPath;
    QString m_lastMessage;
};
