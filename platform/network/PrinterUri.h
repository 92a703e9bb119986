// A printer addressed directly on the network: ipp://, ipps:// or socket://host[:port].
#pragma once

#include <QString>

#include <optional>

struct PrinterUri {
    enum class Kind { Ipp, AppSocket };

    static constexpr int ippPort = 631;
    static constexpr int appSocketPort = 9100;

    /// None unless text is a complete address of a supported kind with a host.
    static std::optional<PrinterUri> parse(const QString& text);
    /// The text names a printer by address rather than a queue of the print system.
    static bool looksLikeUri(const QString& text);

    Kind kind = Kind::AppSocket;
    bool encrypted = false;
    QString host;
    int port = appSocketPort;
    /// The path on the printer (ipp only), e.g. "/ipp/print".
    QString resource;
    QString text;
};
