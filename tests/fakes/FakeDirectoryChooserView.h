// Directory chooser dialog as plain state: the folder the list has open, the edit, the labels.
#pragma once

#include "platform/DirectoryChooserView.h"

// Keeps each chooser setting in a field; each getter returns what the last matching setter stored.
class FakeDirectoryChooserView : public DirectoryChooserView {
public:
    // Counts every showing, even when already visible, so tests can see repeated show calls.
    void show() override
    {
        m_visible = true;
        ++m_shows;
    }
    void hide() override { m_visible = false; }
    bool isVisible() const override { return m_visible; }
    void setCaption(const QString& caption) override { m_caption = caption; }
    QString caption() const override { return m_caption; }
    void setSubTitle(const QString& text) override { m_subTitle = text; }
    QString subTitle() const override { return m_subTitle; }
    void setFolderLabel(const QString& text) override { m_folderLabel = text; }
    QString folderLabel() const override { return m_folderLabel; }
    QString currentFolder() const override { return m_folder; }
    void setCurrentFolder(const QString& path) override { m_folder = path; }
    void setNewFolderButtonEnabled(bool enabled) override { m_newEnabled = enabled; }
    bool isNewFolderButtonEnabled() const override { return m_newEnabled; }
    QString newFolderName() const override { return m_newName; }
    void setNewFolderName(const QString& name) override { m_newName = name; }
    void setNewFolderEditVisible(bool visible) override { m_editVisible = visible; }
    bool isNewFolderEditVisible() const override { return m_editVisible; }
    // Focus is only ever set and never cleared, so newFolderEditFocused tells whether the edit was
    // focused at any time.
    void focusNewFolderEdit() override { m_editFocused = true; }

    bool newFolderEditFocused() const { return m_editFocused; }
    int shows() const { return m_shows; }

private:
    bool m_visible = false;
    int m_shows = 0;
    // These texts hold until a setter replaces them.
    QString m_caption = QStringLiteral("Choose or create another directory...");
    QString m_subTitle = QStringLiteral("... by selecting drive and folder");
    QString m_folderLabel = QStringLiteral("...by selecting drive and folder");
    // The list starts at the root folder.
    QString m_folder = QStringLiteral("/");
    // The new folder button starts enabled and the edit starts hidden.
    bool m_newEnabled = true;
    QString m_newName;
    bool m_editVisible = false;
    bool m_editFocused = false;
};
