// Frees each list and destination with the libcups call that belongs to it.
#include "platform/linux/CupsDestinations.h"

CupsDestinations::CupsDestinations()
{
    m_count = cupsGetDests2(CUPS_HTTP_DEFAULT, &m_dests);
}

CupsDestinations::~CupsDestinations()
{
    cupsFreeDests(m_count, m_dests);
}

bool CupsDestinations::save()
{
    return cupsSetDests2(CUPS_HTTP_DEFAULT, m_count, m_dests) == 0;
}
