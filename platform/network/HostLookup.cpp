// The one look-up that never waits: an address written out in digits.
#include "platform/network/HostLookup.h"

#include <netdb.h>
#include <sys/socket.h>

bool isNumericAddress(const QByteArray& host)
{
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_flags = AI_NUMERICHOST;
    addrinfo* found = nullptr;
    const bool numeric = getaddrinfo(host.constData(), nullptr, &hints, &found) == 0;
    if (found)
        freeaddrinfo(found);
    return numeric;
}
