// Port: the directory chooser dialog (drive box, folder list, new-folder edit, Apply and cancel).
#pragma once

#include <QString>

class DirectoryChooserView {
public:
    virtual ~DirectoryChooserView() = default;

    /// Shows the dialog on top of the other windows, not modal.
    virtual void show() = 0;
    /// Closes the dialog by program; raises no close event.
    virtual void hide() = 0;
    virtual bool isVisible() const = 0;

    virtual void setCaption(const QString& caption) = 0;
    virtual QString caption() const = 0;
    virtual void setSubTitle(const QString& text) = 0;
    virtual QString subTitle() const = 0;
    /// The label under the list that names the folder picked.
    virtual void setFolderLabel(const QString& text) = 0;
    virtual QString folderLabel() const = 0;

    /// The folder the list has open: "/" at the root, otherwise without a trailing "/".
    virtual QString currentFolder() const = 0;
    /// Opens an existing folder in the list, with its drive in the drive box.
    virtual void setCurrentFolder(const QString& path) = 0;

    virtual void setNewFolderButtonEnabled(bool enabled) = 0;
    virtual bool isNewFolderButtonEnabled() const = 0;
    virtual QString newFolderName() const = 0;
    virtual void setNewFolderName(const QString& name) = 0;
    virtual void setNewFolderEditVisible(bool visible) = 0;
    virtual bool isNewFolderEditVisible() const = 0;
    virtual void focusNewFolderEdit() = 0;
};
