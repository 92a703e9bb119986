// The folder chooser dialog's logic: Apply confirms the folder the list shows, or first creates the folder
// named in the edit.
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
    prepareRun();
    if (!defaultFolder.isEmpty() && QFileInfo(defaultFolder).isDir())
        m_view.setCurrentFolder(defaultFolder);
    while (chooserActive) {
        m_clock.sleep(waitSliceMs);
        if (!m_events.dispatchPending()) {
            // The application is asked to end: the open choice ends as a cancel.
            cancel();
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

void DirectoryChooserDialog::prepareRun()
{
    chooserActive = true;
    chosenDir.clear();
    m_view.setNewFolderName(QString());
    m_view.setNewFolderEditVisible(false);
    m_view.setNewFolderButtonEnabled(allowCreate);
}

void DirectoryChooserDialog::closed()
{
    // Closing by the window's box keeps what was picked: a choice, not a cancel.
    chooserActive = false;
}

void DirectoryChooserDialog::keyReleased(Key key)
{
    if (key == Key::Escape)
        cancel();
    else if (key == Key::Return)
        applyChoice();
}

void DirectoryChooserDialog::applyChoice()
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

void DirectoryChooserDialog::offerNewFolder()
{
    m_view.setNewFolderEditVisible(true);
    m_view.focusNewFolderEdit();
}

void DirectoryChooserDialog::cancel()
{
    chosenDir.clear();
    close();
}

void DirectoryChooserDialog::pickListedFolder()
{
    chosenDir = m_view.currentFolder();
    m_view.setFolderLabel(chosenDir);
}

void DirectoryChooserDialog::newFolderKeyReleased(Key key)
{
    if (key == Key::Return && !m_view.newFolderName().isEmpty())
        applyChoice();
}

void DirectoryChooserDialog::close()
{
    m_view.hide();
    chooserActive = false;
}
