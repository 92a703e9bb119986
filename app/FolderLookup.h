// Finds a print file folder by name the way a case-blind file system would.
#pragma once

#include <QString>

/// Path (without a trailing "/") of the directory in baseDirectory named folderName without regard
/// to case; a directory of exactly that name wins, else the first match in name order. Empty when
/// there is none.
QString findFolderIgnoringCase(const QString& baseDirectory, const QString& folderName);
