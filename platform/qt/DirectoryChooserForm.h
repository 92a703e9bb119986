// DirectoryChooserForm: the directory chooser's window, a drive box over a folder list, as the chooser's
// port.
#pragma once

#include "platform/DirectoryChooserView.h"

#include <QSet>
#include <QWidget>

#include <memory>

class DirectoryChooserEvents;
class QListWidgetItem;

namespace Ui {
class DirectoryChooserForm;
}

class DirectoryChooserForm : public QWidget, public DirectoryChooserView {
    Q_OBJECT

public:
    explicit DirectoryChooserForm(QWidget* parent = nullptr);
    ~DirectoryChooserForm() override;

    /// Where the dialog's events go; none are raised before this is set.
    void setEvents(DirectoryChooserEvents* events) { m_events = events; }

    void show() override;
    void hide() override;
    bool isVisible() const override { return QWidget::isVisible(); }
    void setCaption(const QString& caption) override { setWindowTitle(caption); }
    QString caption() const override { return windowTitle(); }
    void setSubTitle(const QString& text) override;
    QString subTitle() const override;
    void setFolderLabel(const QString& text) override;
    QString folderLabel() const override { return m_folderLabel; }
    QString currentFolder() const override { return m_folder; }
    void setCurrentFolder(const QString& path) override;
    void setNewFolderButtonEnabled(bool enabled) override;
    bool isNewFolderButtonEnabled() const override;
    QString newFolderName() const override;
    void setNewFolderName(const QString& name) override;
    void setNewFolderEditVisible(bool visible) override;
    bool isNewFolderEditVisible() const override;
    void focusNewFolderEdit() override;

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void fillDrives();
    void showFolders();
    void openItem(QListWidgetItem* item);
    /// Opens the folder highlighted in the list when it is not the open one; false when it is.
    bool openHighlightedFolder();
    void showFolderLabel();

    std::unique_ptr<Ui::DirectoryChooserForm> m_ui;
    DirectoryChooserEvents* m_events = nullptr;
    QString m_folder = QStringLiteral("/");
    QString m_folderLabel;
    bool m_placed = false;
    /// Keys pressed while the dialog had the focus; a release of any other key (one that opened the
    /// dialog, say) is not the operator's answer.
    QSet<int> m_keysDown;
};
