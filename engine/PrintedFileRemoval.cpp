// Removal of a printed file; an existing archive copy is never overwritten.
#include "engine/PrintedFileRemoval.h"

#include "engine/ArchiveFolder.h"
#include "engine/DirectoryPath.h"
#include "platform/Clock.h"
#include "platform/FileSystem.h"
#include "platform/MainView.h"

#include <QFileInfo>

namespace {

/// Both name one existing directory, however they are spelled ("/./", "//", a symbolic link).
bool sameDirectory(const QString& first, const QString& second)
{
    const QString canonical = QFileInfo(first).canonicalFilePath();
    return !canonical.isEmpty() && canonical == QFileInfo(second).canonicalFilePath();
}

} // namespace

PrintedFileRemoval::PrintedFileRemoval(FileSystem& files, MainView& view, Clock& clock)
    : m_files(files), m_view(view), m_clock(clock)
{
}

bool PrintedFileRemoval::remove(const QString& path, const QString& fileName, const QString& startDirectory)
{
    return m_view.isChecked(Control::MoveAfterPrint) ? archive(path, fileName, startDirectory) : erase(path);
}

bool PrintedFileRemoval::archive(const QString& path, const QString& fileName, const QString& startDirectory)
{
    // The folder is a prefix; one typed without its separator would put "/tmpa.txt" beside it.
    const QString folder = withTrailingSlash(m_view.text(Control::ArchiveFolder));
    // Only the default is made here: a folder the operator named and that is gone is a fault to see.
    if (folder == defaultArchiveFolder(startDirectory) && !m_files.exists(folder))
        m_files.makeDirectory(folder);
    QString target = folder + fileName;
    // An archive that is the print folder would have the copy printed again on the next scan.
    if (target == path || sameDirectory(folder, QFileInfo(path).path()))
        return false;
    if (m_files.exists(target))
        target = folder + m_clock.now().toString(QStringLiteral("yyyyMMddHHmmsszzz ")) + fileName;
    return attempt(QStringLiteral("Retrying to move file ..."), [&] { return m_files.moveFile(path, target); });
}

bool PrintedFileRemoval::erase(const QString& path)
{
    return attempt(QStringLiteral("Retrying to delete file ..."), [&] { return m_files.removeFile(path); });
}

bool PrintedFileRemoval::attempt(const QString& retryText, const std::function<bool()>& tryOnce)
{
    if (tryOnce())
        return true;
    m_view.setText(Control::DeletedLabel, retryText);
    return false;
}
