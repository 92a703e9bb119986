// One HTTP connection to an IPP printer; every wait on it is bounded on the program's clock.
#pragma once

#include "platform/network/Deadline.h"
#include "platform/network/NetworkTimeouts.h"
#include "platform/network/PrinterUri.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cups/cups.h>

#include <optional>

/// What a print job needs to know of the printer.
struct IppPrinterDescription {
    QString makeAndModel;
    QStringList documentFormats;
};

class IppConnection {
public:
    IppConnection(Clock& clock, NetworkTimeouts timeouts);
    ~IppConnection();
    IppConnection(const IppConnection&) = delete;
    IppConnection& operator=(const IppConnection&) = delete;

    /// False when the printer does not accept the connection in time.
    bool open(const PrinterUri& uri);
    /// Asks the printer for its make and model and the document formats it takes.
    std::optional<IppPrinterDescription> describe();
    /// A request addressed to the printer, as the user running the program.
    ipp_t* newRequest(ipp_op_t operation) const;
    /// The next wait may take the whole stall time again.
    void progress() { m_stalled.restart(); }
    /// Drops the connection: a request in progress ends unfinished.
    void close();

    http_t* http() const { return m_http; }
    QByteArray resource() const { return m_uri.resource.toUtf8(); }
    QString printerText() const { return m_uri.text; }
    /// The last failure, with libcups' reason where it gave one.
    QString errorString() const { return m_error; }
    void setError(const QString& what);

private:
    static int stillWaiting(http_t* http, void* self);

    NetworkTimeouts m_timeouts;
    Deadline m_stalled;
    PrinterUri m_uri;
    http_t* m_http = nullptr;
    QString m_error;
};
