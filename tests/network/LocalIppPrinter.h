// An IPP Everywhere printer on 127.0.0.1 (ippeveprinter) that keeps every job it receives in a folder.
#pragma once

#include <QProcess>
#include <QString>
#include <QTemporaryDir>

class LocalIppPrinter {
public:
    /// Starts the printer taking PDF, PostScript and raw documents (application/octet-stream, which it
    /// types by their first bytes and takes only as PDF or PostScript).
    LocalIppPrinter();
    ~LocalIppPrinter();

    /// False when ippeveprinter is not installed or does not answer.
    bool running() const { return m_running; }
    QString address() const;
    /// The contents of the job files received so far, oldest first, waiting up to timeoutMs for count of them.
    QList<QByteArray> jobs(int count, int timeoutMs = 10000) const;

private:
    QTemporaryDir m_spool;
    QProcess m_process;
    int m_port = 0;
    bool m_running = false;
};
