// Finds a print file folder by name the way a case-blind file system would.
#pragma once

#include <QString>

#include <functional>

/// Path (without a trailing "/") of the entry in baseDirectory named folderName without regard to
/// case for which isFolder holds; one of exactly that name wins, else the first match in name order.
/// Empty when there is none.
QString findFolderIgnoringCase(const QString& baseDirectory, const QString& folderName,
                               const std::function<bool(const QString& path)>& isFolder);
