// Cut on a character boundary, so a long Cyrillic title never ends in half a letter.
#include "platform/network/IppJobName.h"

QByteArray ippJobName(const QString& title)
{
    constexpr qsizetype maxOctets = 255;
    QByteArray name = title.toUtf8();
    if (name.size() <= maxOctets)
        return name;
    qsizetype end = maxOctets;
    while (end > 0 && (static_cast<unsigned char>(name.at(end)) & 0xC0) == 0x80)
        --end;
    name.truncate(end);
    return name;
}
