// A printer on IPP without a queue of the print system: each document is one Print-Job request,
// streamed to the printer as it is written.
#pragma once

#include "platform/Spooler.h"
#include "platform/network/IppConnection.h"

#include <optional>

/// What a PDF job asks of the printer beyond the document itself.
struct IppPageOptions {
    int firstPage = 0;
    int lastPage = 0;
    bool fitToPage = false;
};

class IppPrinter : public SpoolerPrinter {
public:
    /// An empty format sends the document raw, in the format the printer says it takes for that.
    IppPrinter(PrinterUri uri, Clock& clock, NetworkTimeouts timeouts, QByteArray format = {},
               std::optional<IppPageOptions> pages = std::nullopt);

    bool startDoc(const QString& title) override;
    bool write(QByteArrayView bytes) override;
    /// True once the printer has accepted the whole job.
    bool endDoc() override;
    /// Drops the connection mid-request: the printer discards the incomplete job.
    void abort() override;
    bool close() override;
    /// The printer keeps no job list to look a job up in.
    int jobId() const override { return 0; }
    QString errorString() const override { return m_connection.errorString(); }

private:
    /// The format for raw bytes: whatever the printer takes unchanged, or its own default.
    QByteArray rawFormat();
    ipp_t* printJobRequest(const QString& title, const QByteArray& format) const;

    PrinterUri m_uri;
    IppConnection m_connection;
    QByteArray m_format;
    std::optional<IppPageOptions> m_pages;
    bool m_sending = false;
};
