// The folder chooser: hands its properties to the dialog for one run.
#include "support/DirectoryChooser.h"

#include "support/DirectoryChooserDialog.h"

DirectoryChooser::DirectoryChooser(DirectoryChooserDialog& dialog) : m_dialog(dialog) {}

QString DirectoryChooser::Execute()
{
    m_dialog.allowCreate = allowCreate;
    if (!title.isEmpty())
        m_dialog.setCaption(title);
    if (!subTitle.isEmpty())
        m_dialog.setSubTitle(subTitle);
    return m_dialog.ChooseDirectory(defaultDir);
}
