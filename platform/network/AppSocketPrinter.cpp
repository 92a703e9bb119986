// Delivered only once the printer closes its side; a reset means the bytes may not have arrived.
#include "platform/network/AppSocketPrinter.h"

AppSocketPrinter::AppSocketPrinter(PrinterUri uri, Clock& clock, NetworkTimeouts timeouts)
    : m_uri(std::move(uri)), m_connection(clock, timeouts)
{
}

bool AppSocketPrinter::startDoc(const QString&)
{
    if (m_open)
        return false;
    m_open = m_connection.connectTo(m_uri.host, m_uri.port);
    return m_open;
}

bool AppSocketPrinter::write(QByteArrayView bytes)
{
    return m_open && m_connection.sendAll(bytes);
}

bool AppSocketPrinter::endDoc()
{
    if (!m_open)
        return false;
    m_open = false;
    return m_connection.finish();
}

void AppSocketPrinter::abort()
{
    m_open = false;
    m_connection.abort();
}

bool AppSocketPrinter::close()
{
    if (m_open)
        abort();
    return true;
}
