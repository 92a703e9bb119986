// Texts from files written on other systems: UTF-8 when the bytes are valid UTF-8, else the Windows
// ANSI code page (1252) those files were written in.
#pragma once

#include <QByteArrayView>
#include <QString>

QString decodeAnsiText(QByteArrayView bytes);

/// The text with every control character (C0, DEL, C1) replaced by U+FFFD, so bytes from a damaged
/// file cannot steer a terminal or a log reader.
QString withoutControlCharacters(const QString& text);
