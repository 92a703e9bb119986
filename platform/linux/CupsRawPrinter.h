// One CUPS printer opened for raw documents: each document is one job, streamed to the configured server.
#pragma once

#include "platform/Spooler.h"

#include <cups/cups.h>

/// Talks to the server cupsServer() names (CUPS_SERVER, client.conf's ServerName or the local socket),
/// never to the host in the printer's URI, and sends per document only Create-Job and Send-Document.
class CupsRawPrinter : public SpoolerPrinter {
public:
    /// printerUri: the printer's URI on the server, as CupsPrinterList reports it.
    explicit CupsRawPrinter(QByteArray printerUri);
    ~CupsRawPrinter() override;
    CupsRawPrinter(const CupsRawPrinter&) = delete;
    CupsRawPrinter& operator=(const CupsRawPrinter&) = delete;

    bool startDoc(const QString& title) override;
    bool write(QByteArrayView bytes) override;
    bool endDoc() override;
    /// Cancels the job; an unfinished document is cut off first, so nothing of it is printed.
    void abort() override;
    bool close() override;
    int jobId() const override { return m_jobId; }

private:
    /// A request to this printer, with the operation attributes every one of ours carries.
    ipp_t* newRequest(ipp_op_t operation) const;
    bool createJob(const QByteArray& title);
    void disconnect();

    QByteArray m_printerUri;
    /// The path part of the printer's URI: requests are posted there.
    QByteArray m_resource;
    http_t* m_http = nullptr;
    int m_jobId = 0;
    bool m_documentOpen = false;
};
