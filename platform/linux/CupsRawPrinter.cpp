// Raw jobs: cupsCreateDestJob, one streamed document of format CUPS_FORMAT_RAW, cupsFinishDestDocument.
#include "platform/linux/CupsRawPrinter.h"

namespace {
constexpr int connectTimeoutMs = 30000;
}

CupsRawPrinter::CupsRawPrinter(CupsDestPtr dest) : m_dest(std::move(dest)) {}

CupsRawPrinter::~CupsRawPrinter()
{
    if (m_jobId > 0)
        abort();
    disconnect();
}

bool CupsRawPrinter::startDoc(const QString& title)
{
    if (m_http || m_jobId > 0)
        return false;
    m_http = cupsConnectDest(m_dest.get(), CUPS_DEST_FLAGS_NONE, connectTimeoutMs, nullptr, nullptr, 0, nullptr,
                             nullptr);
    if (!m_http)
        return false;
    m_info = cupsCopyDestInfo(m_http, m_dest.get());
    if (!m_info)
        return false;
    const QByteArray name = title.toUtf8();
    if (cupsCreateDestJob(m_http, m_dest.get(), m_info, &m_jobId, name.constData(), 0, nullptr) != IPP_STATUS_OK) {
        m_jobId = 0;
        return false;
    }
    m_documentOpen = cupsStartDestDocument(m_http, m_dest.get(), m_info, m_jobId, name.constData(), CUPS_FORMAT_RAW,
                                           0, nullptr, 1) == HTTP_STATUS_CONTINUE;
    return m_documentOpen;
}

bool CupsRawPrinter::write(QByteArrayView bytes)
{
    if (!m_documentOpen)
        return false;
    return cupsWriteRequestData(m_http, bytes.data(), static_cast<size_t>(bytes.size())) == HTTP_STATUS_CONTINUE;
}

bool CupsRawPrinter::endDoc()
{
    if (!m_documentOpen)
        return false;
    m_documentOpen = false;
    if (cupsFinishDestDocument(m_http, m_dest.get(), m_info) != IPP_STATUS_OK)
        return false;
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
    if (m_jobId > 0)
        cupsCancelDestJob(m_http ? m_http : CUPS_HTTP_DEFAULT, m_dest.get(), m_jobId);
    m_jobId = 0;
}

bool CupsRawPrinter::close()
{
    if (m_jobId > 0)
        abort();
    disconnect();
    return true;
}

void CupsRawPrinter::disconnect()
{
    cupsFreeDestInfo(m_info);
    m_info = nullptr;
    httpClose(m_http);
    m_http = nullptr;
}
