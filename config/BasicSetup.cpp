// The Basic Setup and Advanced Settings tabs.
#include "config/BasicSetup.h"

#include "engine/ControlHandlers.h"
#include "engine/Kernel.h"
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

QString withSeparator(const QString& directory)
{
    return directory.endsWith(u'/') ? directory : directory + u'/';
}
} // namespace

BasicSetup::BasicSetup(MainView& view, C_Kernel& kernel, DirectoryChooser& chooser, AddNote addNote,
                       std::function<void()> refreshFolderLists)
    : m_view(view), m_kernel(kernel), m_chooser(chooser), m_addNote(std::move(addNote)),
      m_refreshFolderLists(std::move(refreshFolderLists))
{
}

void BasicSetup::registerHandlers(ControlHandlers& handlers)
{
    handlers.onClicked(Control::BNchooseDir, [this] { BNchooseDirClick(); });
    handlers.onClicked(Control::SBnewFolder, [this] { SBnewFolderClick(); });
    handlers.onMouseUp(Control::RBdelete, [this] { RBdeleteMouseUp(); });
    handlers.onMouseUp(Control::RBmove, [this] { RBdeleteMouseUp(); });
    handlers.onClicked(Control::CB3, [this] { CB3Click(); });
    handlers.onClicked(Control::CB4, [this] { CB4Click(); });
}

void BasicSetup::BNchooseDirClick()
{
    m_view.setVisible(Control::LBchoose, false);
    // The archive chooser leaves its folder as the shared default; a cancel here must not return it
    // as if it had been chosen for the base directory.
    m_chooser.DefaultDir = chooserRoot;
    const QString chosen = m_chooser.Execute();
    if (chosen.size() <= longestUndefinedBaseDirectory) {
        m_view.setVisible(Control::LBchoose, true);
        return;
    }
    m_view.setText(Control::EDbaseDir, chosen + u'/');
    m_kernel.BaseDirectory = m_view.text(Control::EDbaseDir);
}

void BasicSetup::SBnewFolderClick()
{
    m_chooser.DefaultDir = m_view.text(Control::EDmoveDir);
    const QString chosen = m_chooser.Execute();
    if (chosen.size() > longestRejectedArchiveFolder && !chosen.endsWith(u'/'))
        m_view.setText(Control::EDmoveDir, chosen + u'/');
    if (!QFileInfo(m_view.text(Control::EDmoveDir)).isDir()) {
        m_view.setChecked(Control::RBdelete, true);
        m_view.setChecked(Control::RBmove, false);
    }
}

void BasicSetup::RBdeleteMouseUp()
{
    const bool moving = !m_view.isChecked(Control::RBdelete);
    m_view.setEnabled(Control::EDmoveDir, moving);
    m_view.setEnabled(Control::SBnewFolder, moving);
}

void BasicSetup::CB3Click()
{
    if (m_view.isChecked(Control::CB3))
        m_view.setChecked(Control::CB4, false);
}

void BasicSetup::CB4Click()
{
    if (m_view.isChecked(Control::CB4)) {
        m_view.setChecked(Control::CB3, false);
        m_view.setChecked(Control::CB5, false);
    }
}

void BasicSetup::MovePrinterConfigs()
{
    const QString configs = m_kernel.StartDirectory + QStringLiteral("PrinterConfigs");
    // Once the folder exists nothing is migrated again, even if an old record turns up later.
    if (QFileInfo(configs).isDir())
        return;
    if (!QDir().mkdir(configs)) {
        m_addNote(QStringLiteral("Error: Couldn't create PrinterConfigs"));
        return;
    }
    if (m_view.text(Control::EDbaseDir).size() <= longestUndefinedBaseDirectory)
        return;

    m_addNote(QStringLiteral("TCF-files are being moved to ..."));
    m_addNote(configs);
    if (m_refreshFolderLists)
        m_refreshFolderLists();
    const QString base = withSeparator(m_kernel.BaseDirectory);
    for (const QString& folder : m_view.items(Control::LBfolders2)) {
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
