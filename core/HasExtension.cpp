// ASCII letters are folded by hand, so no locale can change which way a file prints.
#include "core/HasExtension.h"

namespace {
/// Upper case of the ASCII letters only: a locale's rules ("i" to "İ" in Turkish) must not decide
/// how a file is printed.
QString asciiUpper(QStringView text)
{
    QString upper = text.toString();
    for (QChar& c : upper) {
        if (c >= u'a' && c <= u'z')
            c = QChar(c.unicode() - (u'a' - u'A'));
    }
    return upper;
}
} // namespace

bool HasExtension(const QString& path, const QString& list)
{
    const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
    if (dot < 0 || dot == path.size() - 1)
        return false;
    return list.contains(asciiUpper(QStringView(path).mid(dot)));
}
