// Only the three schemes count as addresses; anything else stays a queue name.
#include "platform/network/PrinterUri.h"

#include <QUrl>

std::optional<PrinterUri> PrinterUri::parse(const QString& text)
{
    const QUrl url(text, QUrl::StrictMode);
    // Addresses carrying credentials or a fragment are rejected outright.
    if (!url.isValid() || url.host().isEmpty() || !url.userInfo().isEmpty() || url.hasFragment())
        return std::nullopt;
    PrinterUri uri;
    const QString scheme = url.scheme().toLower();
    if (scheme == u"socket") {
        // A socket address may carry no path other than "/" and no query.
        if (!(url.path().isEmpty() || url.path() == u"/") || url.hasQuery())
            return std::nullopt;
        uri.kind = Kind::AppSocket;
        // With no port written, 9100 is used. An explicit port such as 0 reaches the check below
        // and is rejected.
        uri.port = url.port(appSocketPort);
    } else if (scheme == u"ipp" || scheme == u"ipps") {
        uri.kind = Kind::Ipp;
        uri.encrypted = scheme == u"ipps";
        uri.port = url.port(ippPort);
        uri.resource = url.path(QUrl::FullyEncoded);
        // An ipp address without a path is sent to "/".
        if (uri.resource.isEmpty())
            uri.resource = QStringLiteral("/");
    } else {
        return std::nullopt;
    }
    if (uri.port <= 0)
        return std::nullopt;
    uri.host = url.host();
    uri.text = text;
    return uri;
}

bool PrinterUri::looksLikeUri(const QString& text)
{
    return text.contains(u"://");
}
