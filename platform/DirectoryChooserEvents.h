// What the directory chooser dialog reports to its logic, named after the form's handlers.
#pragma once

class DirectoryChooserEvents {
public:
    enum class Key { Return, Escape, Other };

    virtual ~DirectoryChooserEvents() = default;

    /// The window's close box or system menu closed the dialog.
    virtual void closed() = 0;
    /// A key was released anywhere in the dialog; raised before the focused control's own event.
    virtual void keyReleased(Key key) = 0;
    virtual void applyChoice() = 0;
    virtual void offerNewFolder() = 0;
    virtual void cancel() = 0;
    /// A mouse button was released over the folder list, after the list opened the folder under it.
    virtual void pickListedFolder() = 0;
    /// A key was released in the new-folder edit, after keyReleased.
    virtual void newFolderKeyReleased(Key key) = 0;
};
