// The folder chooser dialog's logic: picks a folder, may create one, waits pumping meanwhile.
#pragma once

#include "platform/DirectoryChooserEvents.h"

#include <QString>

class Clock;
class DirectoryChooserView;
class EventPump;

class DirectoryChooserDialog : public DirectoryChooserEvents {
public:
    DirectoryChooserDialog(DirectoryChooserView& view, Clock& clock, EventPump& events);

    /// Shows the dialog and waits, handling events, until it closes. Returns the folder chosen, or
    /// defaultFolder when the operator cancelled or chose nothing.
    QString ChooseDirectory(const QString& defaultFolder);

    /// The folder "New..." creates: name below folder, with no doubled "/" below the root.
    static QString newFolderPath(const QString& folder, const QString& name);

    void setCaption(const QString& caption);
    void setSubTitle(const QString& text);

    void prepareRun();
    void closed() override;
    void keyReleased(Key key) override;
    void applyChoice() override;
    void offerNewFolder() override;
    void cancel() override;
    void pickListedFolder() override;
    void newFolderKeyReleased(Key key) override;

    /// The folder picked during the current run; empty when cancelled.
    QString chosenDir;
    /// Whether "New..." may create a folder in the current run.
    bool allowCreate = true;
    /// True while the dialog is open and ChooseDirectory waits.
    bool chooserActive = false;

private:
    /// Creates the named folder below the list's folder; a failure changes nothing and says nothing.
    void createNewFolder();
    void close();

    DirectoryChooserView& m_view;
    Clock& m_clock;
    EventPump& m_events;
};
