// The Basic Setup and Advanced Settings tabs.
#include "config/BasicSetup.h"

#include "engine/ArchiveFolder.h"
#include "core/ControlHandlers.h"
#include "engine/DirectoryPath.h"
#include "core/Kernel.h"
#include "platform/MainView.h"
#include "support/DirectoryChooser.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {
/// A base directory needs at least five characters; a drive root or a cancel gives fewer.
constexpr int longestUndefinedBaseDirectory = 4;
/// A chosen archive folder must be longer than a drive root.
constexpr int longestRejectedArchiveFolder = 3;
/// Where the base directory chooser starts, and what it returns when cancelled.
const QString chooserRoot = QStringLiteral("/");
const QString oldRecordName = QStringLiteral("Drucker.tcf");
} // namespace

BasicSetup::BasicSetup(MainView& view, Kernel& kernel, DirectoryChooser& chooser, AddNote addNote,
                       std::function<void()> refreshFolderLists)
    : m_view(view), m_kernel(kernel), m_chooser(chooser), m_addNote(std::move(addNote)),
      m_refreshFolderLists(std::move(refreshFolderLists))
{
}

void BasicSetup::registerHandlers(ControlHandlers& handlers)
{
    handlers.onClicked(Control::ChooseBaseDirectoryButton, [this] { chooseBaseDirectory(); });
    handlers.onClicked(Control::ChooseArchiveFolderButton, [this] { chooseArchiveFolder(); });
    // A choice made with the arrow keys or the space bar counts as one made with the mouse.
    for (const Control afterPrint : {Control::DeleteAfterPrint, Control::MoveAfterPrint}) {
        handlers.onMouseUp(afterPrint, [this] { updateArchiveFolderEnabled(); });
        handlers.onChanged(afterPrint, [this] { updateArchiveFolderEnabled(); });
    }
    handlers.onClicked(Control::LogFileName, [this] { applyLogFileName(); });
    handlers.onClicked(Control::LogFileCount, [this] { applyLogFileCount(); });
}

void BasicSetup::chooseBaseDirectory()
{
    m_view.setVisible(Control::ChooseBaseDirectoryLabel, false);
    // The archive chooser leaves its folder as the shared default; a cancel here must not return it
    // as if it had been chosen for the base directory.
    m_chooser.defaultDir = chooserRoot;
    const QString chosen = m_chooser.Execute();
    if (chosen.size() <= longestUndefinedBaseDirectory) {
        m_view.setVisible(Control::ChooseBaseDirectoryLabel, true);
        return;
    }
    m_view.setText(Control::BaseDirectory, chosen + u'/');
    m_kernel.baseDirectory = m_view.text(Control::BaseDirectory);
}

void BasicSetup::chooseArchiveFolder()
{
    // The default archive folder is made on first use, so the chooser opens in it and a cancel keeps it.
    const QString defaultArchive = defaultArchiveFolder(m_kernel.startDirectory);
    if (m_view.text(Control::ArchiveFolder) == defaultArchive)
        QDir().mkpath(defaultArchive);
    m_chooser.defaultDir = m_view.text(Control::ArchiveFolder);
    const QString chosen = m_chooser.Execute();
    if (chosen.size() > longestRejectedArchiveFolder && !chosen.endsWith(u'/'))
        m_view.setText(Control::ArchiveFolder, chosen + u'/');
    if (!QFileInfo(m_view.text(Control::ArchiveFolder)).isDir()) {
        m_view.setChecked(Control::DeleteAfterPrint, true);
        m_view.setChecked(Control::MoveAfterPrint, false);
    }
}

void BasicSetup::updateArchiveFolderEnabled()
{
    const bool moving = !m_view.isChecked(Control::DeleteAfterPrint);
    m_view.setEnabled(Control::ArchiveFolder, moving);
    m_view.setEnabled(Control::ChooseArchiveFolderButton, moving);
}

void BasicSetup::applyLogFileName()
{
    if (m_view.isChecked(Control::LogFileName))
        m_view.setChecked(Control::LogFileCount, false);
}

void BasicSetup::applyLogFileCount()
{
    if (m_view.isChecked(Control::LogFileCount)) {
        m_view.setChecked(Control::LogFileName, false);
        m_view.setChecked(Control::LogPrinterName, false);
    }
}

void BasicSetup::MovePrinterConfigs()
{
    const QString configs = m_kernel.startDirectory + QStringLiteral("PrinterConfigs");
    // Once the folder exists nothing is migrated again, even if an old record turns up later.
    if (QFileInfo(configs).isDir())
        return;
    if (!QDir().mkdir(configs)) {
        m_addNote(QStringLiteral("Error: Couldn't create PrinterConfigs"));
        return;
    }
    if (m_view.text(Control::BaseDirectory).size() <= longestUndefinedBaseDirectory)
        return;

    m_addNote(QStringLiteral("TCF-files are being moved to ..."));
    m_addNote(configs);
    if (m_refreshFolderLists)
        m_refreshFolderLists();
    const QString base = withTrailingSlash(m_kernel.baseDirectory);
    for (const QString& folder : m_view.items(Control::MainFolderList)) {
        const QString oldRecord = base + folder + u'/' + oldRecordName;
        if (!QFileInfo(oldRecord).isFile())
            continue;
        // Never replaces a record that is already there.
        if (QFile::rename(oldRecord, configs + u'/' + folder + QStringLiteral(".tcf")))
            m_addNote(oldRecord);
        else
            m_addNote(QStringLiteral("Error: Couldn't move tcf-file"));
    }
}
