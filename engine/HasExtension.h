// The extension test that picks the way of printing: the text from the path's last dot, upper-cased,
// sought as a substring of a comma-separated list such as ".TXT,.RTF".
#pragma once

#include <QString>

bool HasExtension(const QString& path, const QString& list);
