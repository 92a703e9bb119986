#include "engine/HasExtension.h"

bool HasExtension(const QString& path, const QString& list)
{
    const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
    if (dot < 0 || dot == path.size() - 1)
        return false;
    return list.contains(path.mid(dot).toUpper());
}
