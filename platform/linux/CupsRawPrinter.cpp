// Raw jobs: Create-Job, then one streamed Send-Document of format CUPS_FORMAT_RAW, on a connection of our own.
#include "platform/linux/CupsRawPrinter.h"

#include "platform/network/IppJobName.h"

namespace {
// Passed to httpConnect2 in milliseconds: 30 seconds to reach the server.
constexpr int connectTimeoutMs = 30000;

QByteArray resourceOf(const QByteArray& uri)
{
    char scheme[32];
    char userpass[256];
    char host[256];
    char resource[1024];
    int port = 0;
    if (httpSeparateURI(HTTP_URI_CODING_ALL, uri.constData(), scheme, sizeof scheme, userpass, sizeof userpass, host,
                        sizeof host, &port, resource, sizeof resource) < HTTP_URI_STATUS_OK)
        return {};
    return QByteArray(resource);
}
} // namespace

CupsRawPrinter::CupsRawPrinter(QByteArray printerUri)
    : m_printerUri(std::move(printerUri)), m_resource(resourceOf(m_printerUri))
{
}

CupsRawPrinter::~CupsRawPrinter()
{
    if (m_jobId > 0)
        abort();
    disconnect();
}

bool CupsRawPrinter::startDoc(const QString& title)
{
    // One document at a time: an open connection, or a job not yet finished or aborted, makes this
    // fail.
    if (m_http || m_jobId > 0 || m_resource.isEmpty())
        return false;
    // The job goes where lp and every other way of printing sends it: to the configured server.
    m_http = httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1, connectTimeoutMs, nullptr);
    if (!m_http)
        return false;
    const QByteArray name = ippJobName(title);
    if (!createJob(name))
        return false;
    ipp_t* request = newRequest(IPP_OP_SEND_DOCUMENT);
    ippAddInteger(request, IPP_TAG_OPERATION, IPP_TAG_INTEGER, "job-id", m_jobId);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "document-name", nullptr, name.constData());
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_MIMETYPE, "document-format", nullptr, CUPS_FORMAT_RAW);
    ippAddBoolean(request, IPP_TAG_OPERATION, "last-document", 1);
    // CUPS_LENGTH_VARIABLE sends the body chunked, so its size need not be known;
    // HTTP_STATUS_CONTINUE means the server waits for the document data. cupsSendRequest leaves
    // the request to the caller, hence the ippDelete below.
    m_documentOpen = cupsSendRequest(m_http, request, m_resource.constData(), CUPS_LENGTH_VARIABLE) ==
                     HTTP_STATUS_CONTINUE;
    ippDelete(request);
    return m_documentOpen;
}

bool CupsRawPrinter::createJob(const QByteArray& title)
{
    ipp_t* request = newRequest(IPP_OP_CREATE_JOB);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "job-name", nullptr, title.constData());
    // cupsDoRequest frees the request; a missing response gives no job-id and so a false result.
    ipp_t* response = cupsDoRequest(m_http, request, m_resource.constData());
    ipp_attribute_t* id = ippFindAttribute(response, "job-id", IPP_TAG_INTEGER);
    if (cupsLastError() <= IPP_STATUS_OK_CONFLICTING && id)
        m_jobId = ippGetInteger(id, 0);
    ippDelete(response);
    return m_jobId > 0;
}

bool CupsRawPrinter::write(QByteArrayView bytes)
{
    if (!m_documentOpen)
        return false;
    // Each call adds one chunk to the open Send-Document body; false once the server stops taking
    // data.
    return cupsWriteRequestData(m_http, bytes.data(), static_cast<size_t>(bytes.size())) == HTTP_STATUS_CONTINUE;
}

bool CupsRawPrinter::endDoc()
{
    if (!m_documentOpen)
        return false;
    // Cleared before the response is read, so a second endDoc returns false whatever this one
    // reports.
    m_documentOpen = false;
    ippDelete(cupsGetResponse(m_http, m_resource.constData()));
    // On an error status m_jobId is kept, so close() or the destructor still cancels the job.
    if (cupsLastError() > IPP_STATUS_OK_CONFLICTING)
        return false;
    // Zeroing the id marks the job as handed over, so close() and the destructor leave it alone.
    m_jobId = 0;
    return true;
}

void CupsRawPrinter::abort()
{
    if (m_documentOpen) {
        // Closing the connection mid-request makes the scheduler drop the document it was receiving.
        disconnect();
        m_documentOpen = false;
    }
    if (m_jobId > 0) {
        ipp_t* request = newRequest(IPP_OP_CANCEL_JOB);
        ippAddInteger(request, IPP_TAG_OPERATION, IPP_TAG_INTEGER, "job-id", m_jobId);
        // After the disconnect above m_http is null, so the cancel then goes over the default
        // connection.
        ippDelete(cupsDoRequest(m_http ? m_http : CUPS_HTTP_DEFAULT, request, m_resource.constData()));
    }
    m_jobId = 0;
}

bool CupsRawPrinter::close()
{
    // Closing with a job still in progress cancels it; the result is true either way.
    if (m_jobId > 0)
        abort();
    disconnect();
    return true;
}

ipp_t* CupsRawPrinter::newRequest(ipp_op_t operation) const
{
    ipp_t* request = ippNewRequest(operation);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, m_printerUri.constData());
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cupsUser());
    return request;
}

void CupsRawPrinter::disconnect()
{
    httpClose(m_http);
    m_http = nullptr;
}
