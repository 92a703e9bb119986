/*
 * Reports whether the path's extension, from its last dot and upper-cased by the system locale,
 * appears in list.
 */
#include "engine/HasExtension.h"

#include <QLocale>

bool HasExtension(const QString& path, const QString& list)
{
    const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
    if (dot < 0 || dot == path.size() - 1)
        return false;
    return list.contains(QLocale::system().toUpper(path.mid(dot)));
}
