// Folder lookup by name without regard to case.
#include "app/FolderLookup.h"

#include "app/DirectoryListing.h"

#include <QFileInfo>

QString findFolderIgnoringCase(const QString& baseDirectory, const QString& folderName)
{
    if (folderName.isEmpty())
        return {};
    if (QFileInfo(baseDirectory + folderName).isDir())
        return baseDirectory + folderName;

    DirectoryListing listing(baseDirectory);
    QString found;
    QString name;
    while (listing.next(name)) {
        if (name.compare(folderName, Qt::CaseInsensitive) != 0 || !QFileInfo(baseDirectory + name).isDir())
            continue;
        if (found.isEmpty() || name < found)
            found = name;
    }
    return found.isEmpty() ? QString() : baseDirectory + found;
}
