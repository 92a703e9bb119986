// Print-Job with the document streamed; the printer's answer decides success.
#include "platform/network/IppPrinter.h"

#include "platform/network/IppJobName.h"

IppPrinter::IppPrinter(PrinterUri uri, Clock& clock, NetworkTimeouts timeouts, QByteArray format,
                       std::optional<IppPageOptions> pages)
    : m_uri(std::move(uri)), m_connection(clock, timeouts), m_format(std::move(format)), m_pages(pages)
{
}

bool IppPrinter::startDoc(const QString& title)
{
    // A document already being sent is refused, and each document opens a connection of its own.
    if (m_sending || !m_connection.open(m_uri))
        return false;
    // An empty format asks the printer through rawFormat, which closes the connection when the
    // printer will not describe itself. The http() check below catches that case.
    const QByteArray format = m_format.isEmpty() ? rawFormat() : m_format;
    if (!m_connection.http())
        return false;
    ipp_t* request = printJobRequest(title, format);
    m_connection.progress();
    // CUPS_LENGTH_VARIABLE sends a body of unknown length. HTTP_STATUS_CONTINUE means the request
    // was taken and its body may follow.
    const http_status_t status =
        cupsSendRequest(m_connection.http(), request, m_connection.resource().constData(), CUPS_LENGTH_VARIABLE);
    ippDelete(request);
    if (status != HTTP_STATUS_CONTINUE) {
        m_connection.setError(QStringLiteral("%1 refused the job").arg(m_uri.text));
        m_connection.close();
        return false;
    }
    // Set only after the printer took the request, so write and endDoc refuse a job that never
    // started.
    m_sending = true;
    return true;
}

bool IppPrinter::write(QByteArrayView bytes)
{
    if (!m_sending)
        return false;
    // Each chunk gets the whole stall time again, so a slow but steady printer never fails; only a
    // single wait longer than stallMs does.
    m_connection.progress();
    if (cupsWriteRequestData(m_connection.http(), bytes.data(), static_cast<size_t>(bytes.size())) ==
        HTTP_STATUS_CONTINUE)
        return true;
    m_connection.setError(QStringLiteral("%1 took no more data").arg(m_uri.text));
    return false;
}

bool IppPrinter::endDoc()
{
    if (!m_sending)
        return false;
    // Cleared before waiting for the answer, so a failed endDoc cannot be followed by more writes.
    m_sending = false;
    m_connection.progress();
    ipp_t* response = cupsGetResponse(m_connection.http(), m_connection.resource().constData());
    const bool accepted = response && cupsLastError() <= IPP_STATUS_OK_EVENTS_COMPLETE;
    ippDelete(response);
    if (!accepted)
        m_connection.setError(QStringLiteral("%1 did not accept the job").arg(m_uri.text));
    // The connection is closed whether or not the job was accepted.
    m_connection.close();
    return accepted;
}

void IppPrinter::abort()
{
    m_sending = false;
    m_connection.close();
}

bool IppPrinter::close()
{
    if (m_sending)
        abort();
    return true;
}

QByteArray IppPrinter::rawFormat()
{
    const auto description = m_connection.describe();
    if (!description) {
        m_connection.close();
        return {};
    }
    // octet-stream is tried before vnd.cups-raw. If neither is offered the result is empty,
    // printJobRequest then omits document-format, and the printer applies its own default.
    for (const QString& unchanged : {QStringLiteral("application/octet-stream"), QStringLiteral("application/vnd.cups-raw")}) {
        if (description->documentFormats.contains(unchanged))
            return unchanged.toUtf8();
    }
    return {};
}

ipp_t* IppPrinter::printJobRequest(const QString& title, const QByteArray& format) const
{
    ipp_t* request = m_connection.newRequest(IPP_OP_PRINT_JOB);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "job-name", nullptr, ippJobName(title).constData());
    if (!format.isEmpty())
        ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_MIMETYPE, "document-format", nullptr, format.constData());
    if (m_pages) {
        // A range is added only when it starts at page 1 or later and does not run backwards. The
        // default 0..0 and a range such as 3..2 send no page-ranges.
        if (m_pages->firstPage > 0 && m_pages->lastPage >= m_pages->firstPage)
            ippAddRange(request, IPP_TAG_JOB, "page-ranges", m_pages->firstPage, m_pages->lastPage);
        if (m_pages->fitToPage)
            ippAddString(request, IPP_TAG_JOB, IPP_TAG_KEYWORD, "print-scaling", nullptr, "fit");
    }
    return request;
}
