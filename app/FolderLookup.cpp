// Folder lookup by name without regard to case.
#include "app/FolderLookup.h"

#include "app/DirectoryListing.h"

QString findFolderIgnoringCase(const QString& baseDirectory, const QString& folderName,
                               const std::function<bool(const QString& path)>& isFolder)
{
    if (folderName.isEmpty())
        return {};
    // An exact-name folder is returned before any listing, so it wins over case variants and the
    // directory is read only when no exact match exists.
    if (isFolder(baseDirectory + folderName))
        return baseDirectory + folderName;

    DirectoryListing listing(baseDirectory);
    QString found;
    QString name;
    while (listing.next(name)) {
        if (name.compare(folderName, Qt::CaseInsensitive) != 0 || !isFolder(baseDirectory + name))
            continue;
        // Of several variants, the smaller by QString comparison is kept, so "ABC" beats "Abc"
        // whatever order the listing gives.
        if (found.isEmpty() || name < found)
            found = name;
    }
    return found.isEmpty() ? QString() : baseDirectory + found;
}
