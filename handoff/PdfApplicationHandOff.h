// Prints a PDF file by handing it to the registered PDF application over its command channel.
#pragma once

#include "platform/WindowSystem.h"

#include <QByteArray>
#include <QString>

class DdeClient;
class MessagePump;
class ProcessTable;
class Shell;
class Spooler;

class PdfApplicationHandOff {
public:
    PdfApplicationHandOff(Shell& shell, ProcessTable& processes, Spooler& spooler, WindowSystem& windows, DdeClient& dde,
                          MessagePump& pump);

    /// Prints the file once per copy (at least once) on the named printer, or on the application's
    /// own default printer when the name is empty. Closes the application afterwards when this job
    /// started it, unless leaveOpen. On false, lastMessage() tells why.
    bool PrintPdf(const QString& file, const QString& printerName, int copies, bool leaveOpen);
    const QString& lastMessage() const { return m_lastMessage; }

private:
    /// Looks for the application's main window by its class.
    bool FindAcrobatWindow();
    void MinimizeAcrobat();
    /// One conversation that executes the command; true when the application accepted it.
    bool DdeExecute(const QByteArray& command);
    bool startApplication(const QString& executable);
    bool sendPrintCommand(const QByteArray& command, int copies);
    void closeApplication();

    /// Ends the processes of the executable that were not running before.
    void endStartedProcesses(const QString& executable, const QList<quint32>& runningBefore);

    Shell& m_shell;
    ProcessTable& m_processes;
    Spooler& m_spooler;
    WindowSystem& m_windows;
    DdeClient& m_dde;
    MessagePump& m_pump;

    WindowId m_acrobatWindow = 0;
    bool m_windowFound = false;
    bool m_wasRunning = true;
    QString m_lastMessage;
    int m_ddeTimeoutMinutes = 1;
};
