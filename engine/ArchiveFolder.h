// Where printed files are moved unless the operator chose another archive folder.
#pragma once

#include <QString>

/// "Archive/" in the data directory: an archive is for keeping, and /tmp may be emptied at boot.
inline QString defaultArchiveFolder(const QString& startDirectory)
{
    return startDirectory + QStringLiteral("Archive/");
}
