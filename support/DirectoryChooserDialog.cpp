// TDlgChooseDir: Apply confirms the folder the list shows, or first creates the folder named in the edit.
#include "support/DirectoryChooserDialog.h"

#include "platform/Clock.h"
#include "platform/DirectoryChooserView.h"
#include "platform/EventPump.h"

#include <QDir>
#include <QFileInfo>

namespace {
constexpr int waitSliceMs = 100;
}

DirectoryChooserDialog::DirectoryChooserDialog(DirectoryChooserView& view, Clock& clock, EventPump& events)
    : m_view(view), m_clock(clock), m_events(events)
{
}

QString DirectoryChooserDialog::ChooseDirectory(const QString& defaultFolder)
{
    m_view.show();
    FormShow();
    if (!defaultFolder.isEmpty() && QFileInfo(defaultFolder).isDir())
        m_view.setCurrentFolder(defaultFolder);
    while (chooserActive != 0) {
        m_clock.sleep(waitSliceMs);
        if (!m_events.dispatchPending()) {
            // The application is asked to end: the open choice ends as a cancel.
            BNescClick();
        }
    }
    return chosenDir.isEmpty() ? defaultFolder : chosenDir;
}

void DirectoryChooserDialog::setCaption(const QString& caption)
{
    m_view.setCaption(caption);
}

void DirectoryChooserDialog::setSubTitle(const QString& text)
{
    m_view.setSubTitle(text);
}

void DirectoryChooserDialog::FormShow()
{
    chooserActive = 1;
    chosenDir.clear();
    m_view.setNewFolderName(QString());
    m_view.setNewFolderEditVisible(false);
    m_view.setNewFolderButtonEnabled(allowCreate);
}

void DirectoryChooserDialog::FormClose()
{
    // Closing by the window's box keeps what was picked: a choice, not a cancel.
    chooserActive = 0;
}

void DirectoryChooserDialog::FormKeyUp(Key key)
{
    if (key == Key::Escape)
        BNescClick();
    else if (key == Key::Return)
        BNapplyClick();
}

void DirectoryChooserDialog::BNapplyClick()
{
    chosenDir = m_view.currentFolder();
    if (m_view.newFolderName().isEmpty()) {
        close();
        return;
    }
    createNewFolder();
}

void DirectoryChooserDialog::createNewFolder()
{
    const QString name = m_view.newFolderName();
    // One level only: a name is a single path component.
    if (name.contains(u'/') || name == u"." || name == u"..")
        return;
    const QString path = newFolderPath(m_view.currentFolder(), name);
    if (!QDir().mkdir(path))
        return;
    // The dialog stays open so the operator confirms the new folder with a second Apply.
    chosenDir = path;
    m_view.setCurrentFolder(path);
    m_view.setFolderLabel(path);
    m_view.setNewFolderName(QString());
    m_view.setNewFolderEditVisible(false);
}

QString DirectoryChooserDialog::newFolderPath(const QString& folder, const QString& name)
{
    return folder.endsWith(u'/') ? folder + name : folder + u'/' + name;
}

void DirectoryChooserDialog::BNnewDirClick()
{
    m_view.setNewFolderEditVisible(true);
    m_view.focusNewFolderEdit();
}

void DirectoryChooserDialog::BNescClick()
{
    chosenDir.clear();
    close();
}

void DirectoryChooserDialog::DirListMouseUp()
{
    chosenDir = m_view.currentFolder();
    m_view.setFolderLabel(chosenDir);
}

void DirectoryChooserDialog::EDnewDirKeyUp(Key key)
{
    if (key == Key::Return && !m_view.newFolderName().isEmpty())
        BNapplyClick();
}

void DirectoryChooserDialog::close()
{
    m_view.hide();
    chooserActive = 0;
}
