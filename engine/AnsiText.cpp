// Strict UTF-8 first; any invalid byte means the file was written in code page 1252.
#include "engine/AnsiText.h"

#include <QStringDecoder>

QString decodeAnsiText(QByteArrayView bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    if (!utf8.hasError())
        return text;
    QStringDecoder ansi("windows-1252");
    return ansi.isValid() ? ansi.decode(bytes) : QString::fromLatin1(bytes);
}

QString withoutControlCharacters(const QString& text)
{
    QString clean = text;
    for (QChar& c : clean) {
        const char16_t code = c.unicode();
        if (code < 0x20 || (code >= 0x7F && code <= 0x9F))
            c = QChar::ReplacementCharacter;
    }
    return clean;
}
