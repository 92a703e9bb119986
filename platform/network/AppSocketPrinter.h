// A printer on AppSocket (port 9100): one connection per document, the bytes exactly as written.
#pragma once

#include "platform/Spooler.h"
#include "platform/network/PrinterUri.h"
#include "platform/network/TcpConnection.h"

class AppSocketPrinter : public SpoolerPrinter {
public:
    AppSocketPrinter(PrinterUri uri, Clock& clock, NetworkTimeouts timeouts);

    /// Connects; the protocol has no job title, so the title goes nowhere.
    bool startDoc(const QString& title) override;
    bool write(QByteArrayView bytes) override;
    /// True once the printer has taken every byte and closed its side.
    bool endDoc() override;
    void abort() override;
    bool close() override;
    /// The printer keeps no job list to look a job up in.
    int jobId() const override { return 0; }
    QString errorString() const override { return m_connection.errorString(); }

private:
    PrinterUri m_uri;
    TcpConnection m_connection;
    bool m_open = false;
};
