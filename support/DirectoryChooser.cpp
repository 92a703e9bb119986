// TVXDefineDir: hands its properties to the dialog for one run.
#include "support/DirectoryChooser.h"

#include "support/DirectoryChooserDialog.h"

DirectoryChooser::DirectoryChooser(DirectoryChooserDialog& dialog) : m_dialog(dialog) {}

QString DirectoryChooser::Execute()
{
    m_dialog.allowCreate = AllowCreate;
    if (!Title.isEmpty())
        m_dialog.setCaption(Title);
    if (!SubTitle.isEmpty())
        m_dialog.setSubTitle(SubTitle);
    return m_dialog.ChooseDirectory(DefaultDir);
}
