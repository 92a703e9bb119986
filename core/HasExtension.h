// The extension test that picks the way of printing: the text from the path's last dot, its ASCII
// letters upper-cased whatever the locale, sought as a substring of a list such as ".TXT,.RTF".
#pragma once

#include <QString>

bool HasExtension(const QString& path, const QString& list);
