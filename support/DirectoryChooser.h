// TVXDefineDir: the folder chooser the setup tabs share; Execute returns the chosen folder.
#pragma once

#include <QString>

class DirectoryChooserDialog;

class DirectoryChooser {
public:
    explicit DirectoryChooser(DirectoryChooserDialog& dialog);

    /// Whether the dialog's "New..." button is enabled.
    bool AllowCreate = true;
    /// Shown first, and returned when the operator cancels or picks nothing.
    QString DefaultDir = QStringLiteral("/");
    /// Dialog caption; empty leaves the caption of the previous run.
    QString Title;
    /// Sub-title text; empty leaves the previous one.
    QString SubTitle;

    /// The chosen folder, "/" for the root and no trailing "/" otherwise; DefaultDir on a cancel.
    QString Execute();

private:
    DirectoryChooserDialog& m_dialog;
};
