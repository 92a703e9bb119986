// Directories that names are appended to directly end with their separator.
#pragma once

#include <QString>

/// The directory with one trailing "/"; an empty text stays empty.
inline QString withTrailingSlash(const QString& directory)
{
    return directory.isEmpty() || directory.endsWith(u'/') ? directory : directory + u'/';
}
