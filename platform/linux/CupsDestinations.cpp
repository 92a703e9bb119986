#include "platform/linux/CupsDestinations.h"

CupsDestinations::CupsDestinations()
{
    m_count = cupsGetDests2(CUPS_HTTP_DEFAULT, &m_dests);
}

CupsDestinations::~CupsDestinations()
{
    cupsFreeDests(m_count, m_dests);
}

cups_dest_t* CupsDestinations::userDefault() const
{
    return cupsGetDest(nullptr, nullptr, m_count, m_dests);
}

bool CupsDestinations::save()
{
    return cupsSetDests2(CUPS_HTTP_DEFAULT, m_count, m_dests) == 0;
}

CupsDestPtr cupsNamedDestination(const QString& name)
{
    if (name.isEmpty())
        return nullptr;
    return CupsDestPtr(cupsGetNamedDest(CUPS_HTTP_DEFAULT, name.toUtf8().constData(), nullptr));
}
