// The folder chooser the setup tabs share; Execute returns the chosen folder.
#pragma once

#include <QString>

class DirectoryChooserDialog;

class DirectoryChooser {
public:
    explicit DirectoryChooser(DirectoryChooserDialog& dialog);

    /// Whether the dialog's "New..." button is enabled.
    bool allowCreate = true;
    /// Shown first, and returned when the operator cancels or picks nothing.
    QString defaultDir = QStringLiteral("/");
    /// Dialog caption; empty leaves the caption of the previous run.
    QString title;
    /// Sub-title text; empty leaves the previous one.
    QString subTitle;

    /// The chosen folder, "/" for the root and no trailing "/" otherwise; defaultDir on a cancel.
    QString Execute();

private:
    DirectoryChooserDialog& m_dialog;
};
