// libcups asks every 0.1 s whether a silent printer may still be waited for; the stall deadline answers.
#include "platform/network/IppConnection.h"

#include "platform/network/HostLookup.h"

#include <cerrno>
#include <cstring>

namespace {

// How often libcups asks whether a silent printer may still be waited for.
constexpr double silenceCheckSeconds = 0.1;
// How often a name look-up is looked at.
constexpr int lookUpStepMs = 5;

// Collects every string value of an attribute as text, in order. A null attribute (what
// ippFindAttribute gives for a missing one) yields an empty list, because the pointer is checked
// before each count.
QStringList values(ipp_attribute_t* attribute)
{
    QStringList list;
    for (int i = 0; attribute && i < ippGetCount(attribute); ++i)
        list.append(QString::fromUtf8(ippGetString(attribute, i, nullptr)));
    return list;
}

} // namespace

// m_timeouts is declared before m_stalled, so it is already set when the stall deadline copies its
// stop check and grace from it. Reordering those members would hand the deadline an unset object.
IppConnection::IppConnection(Clock& clock, NetworkTimeouts timeouts)
    : m_timeouts(timeouts), m_stalled(clock, timeouts.stallMs, m_timeouts)
{
}

IppConnection::~IppConnection()
{
    close();
}

bool IppConnection::open(const PrinterUri& uri)
{
    // Any earlier connection is dropped first, so calling open again does not leave a second
    // http_t behind.
    close();
    m_uri = uri;
    const QByteArray host = uri.host.toUtf8();
    const http_encryption_t encryption = uri.encrypted ? HTTP_ENCRYPTION_ALWAYS : HTTP_ENCRYPTION_IF_REQUESTED;
    // A name server that does not answer holds the job no longer than a printer that does not.
    http_addrlist_t* addresses = nullptr;
    // A numeric address skips the look-up and leaves addresses null for httpConnect2 to handle;
    // only a name can wait on a name server.
    if (!isNumericAddress(host)) {
        const QByteArray port = QByteArray::number(uri.port);
        // The look-up gets the connect time, not the stall time, plus the stop grace. With the
        // defaults, a silent name server fails the job after 10 s, or 3 s after a stop is first
        // seen.
        Deadline lookUp(m_stalled.clock(), m_timeouts.connectMs, m_timeouts);
        // If the deadline wins, the thread hands its late list to httpAddrFreeList, so a late
        // answer is still released.
        const std::optional<http_addrlist_t*> found = lookUpWithin<http_addrlist_t*>(
            lookUp, lookUpStepMs, [host, port] { return httpAddrGetList(host.constData(), AF_UNSPEC, port.constData()); },
            httpAddrFreeList);
        // With no result, the reason is either that the program is ending or that the name server
        // gave no answer within connectMs / 1000 s (10000 gives "10 s"). A result holding a null
        // list means the name server answered but found nothing.
        const QString reason = !found ? (lookUp.stopped() ? QStringLiteral("job given up, Trelvo is ending")
                                                          : QStringLiteral("%1 cannot be found, no answer within %2 s")
                                                                .arg(uri.host)
                                                                .arg(m_timeouts.connectMs / 1000.0))
                                      : QStringLiteral("%1 cannot be found").arg(uri.host);
        if (!found || !*found) {
            m_error = QStringLiteral("no connection to %1 (%2)").arg(uri.text, reason);
            return false;
        }
        addresses = *found;
    }
    // Blocking mode, with connectMs as the longest wait for the printer to accept.
    m_http = httpConnect2(host.constData(), uri.port, addresses, AF_UNSPEC, encryption, 1, m_timeouts.connectMs,
                          nullptr);
    // The address list is no longer needed once httpConnect2 returns, so it is freed whether or
    // not the connection stands.
    httpAddrFreeList(addresses);
    if (!m_http) {
        // errno is read at once, before anything else can overwrite it. ETIMEDOUT, or no error
        // code at all, is reported as silence for the connect time.
        const int error = errno;
        const QString reason = error == ETIMEDOUT || error == 0
                                   ? QStringLiteral("no answer within %1 s").arg(m_timeouts.connectMs / 1000.0)
                                   : QString::fromLocal8Bit(std::strerror(error));
        m_error = QStringLiteral("no connection to %1 (%2)").arg(uri.text, reason);
        return false;
    }
    // From now on libcups calls stillWaiting every 0.1 s while the printer is silent, and gives up
    // once it returns 0.
    httpSetTimeout(m_http, silenceCheckSeconds, &IppConnection::stillWaiting, this);
    // The first stall span starts when the connection stands, not when the object was built.
    progress();
    return true;
}

std::optional<IppPrinterDescription> IppConnection::describe()
{
    static const char* const wanted[] = {"printer-make-and-model", "document-format-supported"};
    // The request asks only for the two attributes used below.
    ipp_t* request = newRequest(IPP_OP_GET_PRINTER_ATTRIBUTES);
    ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", 2, nullptr, wanted);
    progress();
    ipp_t* response = cupsDoRequest(m_http, request, resource().constData());
    // Statuses above IPP_STATUS_OK_EVENTS_COMPLETE are outside the successful range, so they fail
    // just like a missing response.
    if (!response || cupsLastError() > IPP_STATUS_OK_EVENTS_COMPLETE) {
        ippDelete(response);
        setError(QStringLiteral("%1 did not describe itself").arg(m_uri.text));
        return std::nullopt;
    }
    IppPrinterDescription description;
    // value(0) gives an empty string when the printer reports no model.
    description.makeAndModel =
        values(ippFindAttribute(response, "printer-make-and-model", IPP_TAG_TEXT)).value(0);
    description.documentFormats = values(ippFindAttribute(response, "document-format-supported", IPP_TAG_MIMETYPE));
    ippDelete(response);
    return description;
}

ipp_t* IppConnection::newRequest(ipp_op_t operation) const
{
    // The caller owns the returned request and must ippDelete it. printer-uri is the address
    // exactly as the user wrote it.
    ipp_t* request = ippNewRequest(operation);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, m_uri.text.toUtf8().constData());
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cupsUser());
    return request;
}

void IppConnection::close()
{
    httpClose(m_http);
    // Resetting to null means a later close, or the destructor, does not close the same handle
    // twice.
    m_http = nullptr;
}

void IppConnection::setError(const QString& what)
{
    // The reason is chosen in order. A stall that expired because of a stop is reported as the
    // program ending. A plain stall is reported as no answer for stallMs / 1000 s (60000 gives "60
    // s"). Anything else uses libcups' last error, and an empty reason leaves just what.
    const QString reason = m_stalled.expired() && m_stalled.stopped()
                               ? QStringLiteral("job given up, Trelvo is ending")
                           : m_stalled.expired() ? QStringLiteral("no answer for %1 s").arg(m_timeouts.stallMs / 1000.0)
                                                 : QString::fromUtf8(cupsLastErrorString());
    m_error = reason.isEmpty() ? what : QStringLiteral("%1 (%2)").arg(what, reason);
}

int IppConnection::stillWaiting(http_t*, void* self)
{
    // self is the IppConnection registered in open. Returning 0 makes libcups stop waiting, and 1
    // lets it wait another 0.1 s.
    return static_cast<IppConnection*>(self)->m_stalled.expired() ? 0 : 1;
}
