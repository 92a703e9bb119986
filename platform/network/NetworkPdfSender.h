// Hands a finished PDF to a printer addressed on the network, as one IPP job of format application/pdf.
#pragma once

#include "platform/network/IppPrinter.h"

class QIODevice;

class NetworkPdfSender {
public:
    NetworkPdfSender(Clock& clock, NetworkTimeouts timeouts = {});

    /// Sends the whole device from its start. False with the reason in error when the address is
    /// not an IPP printer (AppSocket takes raw files only) or the printer refuses or breaks off the job.
    bool send(const QString& address, QIODevice& pdf, const QString& title, std::optional<IppPageOptions> pages,
              QString& error);

private:
    Clock& m_clock;
    NetworkTimeouts m_timeouts;
};
