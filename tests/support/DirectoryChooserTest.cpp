/*
 * Drives DirectoryChooser through DirectoryChooserDialog against a fake view and a fake clock.
 * Each test queues operator steps on the clock with script and then calls Execute, whose wait
 * sleeps in virtual time and runs each step once its time is reached. The tests check what Execute
 * returns after apply, cancel, Escape, the close box and a quit request, how a new folder is
 * created and confirmed, and that each run resets the view's new-folder state and create right.
 */
#include "support/DirectoryChooser.h"
#include "support/DirectoryChooserDialog.h"
#include "tests/fakes/FakeClock.h"
#include "tests/fakes/FakeDirectoryChooserView.h"
#include "tests/fakes/FakeEventPump.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

namespace {

using Key = DirectoryChooserEvents::Key;

// Builds a temporary tree holding data/sub and other, and sets data as the default folder.
class DirectoryChooserTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        ASSERT_TRUE(QDir(m_dir.path()).mkpath(QStringLiteral("data/sub")));
        ASSERT_TRUE(QDir(m_dir.path()).mkpath(QStringLiteral("other")));
        m_chooser.defaultDir = path(QStringLiteral("data"));
    }

    QString path(const QString& relative) const { return m_dir.filePath(relative); }

    /// The operator's actions, one every 200 ms of virtual time while the dialog waits.
    void script(std::initializer_list<std::function<void()>> steps)
    {
        // Steps land at 200, 400, 600 ms and so on; the dialog sleeps 100 ms at a time, as the
        // last test checks, so each step falls on its own wakeup.
        qint64 at = 0;
        for (const auto& step : steps)
            m_clock.at(at += 200, step);
    }
    std::function<void()> clickFolder(const QString& folder)
    {
        // The folder is captured by value because the step runs later, during Execute.
        return [this, folder] {
            m_view.setCurrentFolder(folder);
            m_dialog.pickListedFolder();
        };
    }
    std::function<void()> typeNewName(const QString& name)
    {
        return [this, name] {
            m_dialog.offerNewFolder();
            m_view.setNewFolderName(name);
        };
    }
    std::function<void()> apply()
    {
        return [this] { m_dialog.applyChoice(); };
    }
    std::function<void()> releaseKey(Key key, bool inNewFolderEdit = false)
    {
        // A key in the new-folder edit goes to both handlers, the dialog's and the edit's.
        return [this, key, inNewFolderEdit] {
            m_dialog.keyReleased(key);
            if (inNewFolderEdit)
                m_dialog.newFolderKeyReleased(key);
        };
    }
    std::function<void()> closeBox()
    {
        // The view is hidden first, then the dialog is told it was closed.
        return [this] {
            m_view.hide();
            m_dialog.closed();
        };
    }

    QTemporaryDir m_dir;
    FakeClock m_clock;
    FakeEventPump m_events{m_clock};
    FakeDirectoryChooserView m_view;
    DirectoryChooserDialog m_dialog{m_view, m_clock, m_events};
    DirectoryChooser m_chooser{m_dialog};
};

TEST_F(DirectoryChooserTest, CancelReturnsTheDefaultEvenAfterOtherFoldersWereClicked)
{
    // Key::Other only labels the cancel button case, which calls cancel directly.
    for (Key cancel : {Key::Escape, Key::Other}) {
        SCOPED_TRACE(cancel == Key::Escape ? "Escape key" : "cancel button");
        script({clickFolder(path(QStringLiteral("other"))),
                cancel == Key::Escape ? releaseKey(Key::Escape)
                                      : std::function<void()>([this] { m_dialog.cancel(); })});
        EXPECT_EQ(m_chooser.Execute(), path(QStringLiteral("data")));
        EXPECT_FALSE(m_view.isVisible());
        // A cancel clears chosenDir even though another folder was clicked.
        EXPECT_TRUE(m_dialog.chosenDir.isEmpty());
    }
}

TEST_F(DirectoryChooserTest, ApplyWithoutTouchingTheListReturnsTheFolderItShows)
{
    script({apply()});
    EXPECT_EQ(m_chooser.Execute(), path(QStringLiteral("data")));
    EXPECT_EQ(m_view.currentFolder(), path(QStringLiteral("data")));

    // A default that does not exist is not shown: the list keeps the folder it showed before.
    m_view.setCurrentFolder(path(QStringLiteral("other")));
    m_chooser.defaultDir = path(QStringLiteral("missing"));
    script({releaseKey(Key::Return)});
    EXPECT_EQ(m_chooser.Execute(), path(QStringLiteral("other")));
}

TEST_F(DirectoryChooserTest, ASingleClickPicksAFolderAndTheCloseBoxKeepsThePick)
{
    script({clickFolder(path(QStringLiteral("data/sub"))), closeBox()});
    EXPECT_EQ(m_chooser.Execute(), path(QStringLiteral("data/sub")));
    // A click also updates the folder label to the picked path.
    EXPECT_EQ(m_view.folderLabel(), path(QStringLiteral("data/sub")));

    // Closed without a pick: the default comes back.
    script({closeBox()});
    EXPECT_EQ(m_chooser.Execute(), path(QStringLiteral("data")));
}

TEST_F(DirectoryChooserTest, NewFolderIsCreatedShownAndConfirmedByASecondApply)
{
    // The first apply creates the folder and shows it without closing the dialog, and the check
    // step runs between the two applies.
    script({typeNewName(QStringLiteral("Archive")), apply(),
            [this] {
                EXPECT_TRUE(m_view.isVisible());
                EXPECT_FALSE(m_view.isNewFolderEditVisible());
                EXPECT_TRUE(m_view.newFolderName().isEmpty());
                EXPECT_EQ(m_view.folderLabel(), path(QStringLiteral("data/Archive")));
            },
            apply()});
    EXPECT_EQ(m_chooser.Execute(), path(QStringLiteral("data/Archive")));
    EXPECT_TRUE(QFileInfo(path(QStringLiteral("data/Archive"))).isDir());
    EXPECT_TRUE(m_view.newFolderEditFocused());
}

TEST_F(DirectoryChooserTest, NewFolderPathHasNoDoubledSeparatorAtTheRoot)
{
    // A plain join of / and the name would give a doubled separator at the root.
    EXPECT_EQ(DirectoryChooserDialog::newFolderPath(QStringLiteral("/"), QStringLiteral("Archive")),
              QStringLiteral("/Archive"));
    EXPECT_EQ(DirectoryChooserDialog::newFolderPath(QStringLiteral("/data"), QStringLiteral("Archive")),
              QStringLiteral("/data/Archive"));
}

TEST_F(DirectoryChooserTest, ReturnInTheNewFolderEditCreatesTheFolderOnce)
{
    // Return in the edit creates the folder and sets chosenDir while the dialog stays open; the
    // second Return applies it.
    script({typeNewName(QStringLiteral("Once")), releaseKey(Key::Return, true),
            [this] {
                EXPECT_TRUE(m_view.isVisible());
                EXPECT_EQ(m_dialog.chosenDir, path(QStringLiteral("data/Once")));
            },
            releaseKey(Key::Return)});
    EXPECT_EQ(m_chooser.Execute(), path(QStringLiteral("data/Once")));
}

TEST_F(DirectoryChooserTest, AFolderThatCannotBeCreatedKeepsTheDialogOpenAndSaysNothing)
{
    // sub already exists, x/y contains a separator and .. names the parent, so none of these can
    // be created as a new folder.
    for (const QString& name : {QStringLiteral("sub"), QStringLiteral("x/y"), QStringLiteral("..")}) {
        SCOPED_TRACE(name.toStdString());
        script({typeNewName(name), releaseKey(Key::Return, true),
                [this, name] {
                    EXPECT_TRUE(m_view.isVisible());
                    EXPECT_EQ(m_view.newFolderName(), name);
                    EXPECT_EQ(m_dialog.chosenDir, path(QStringLiteral("data")));
                },
                [this] { m_dialog.cancel(); }});
        EXPECT_EQ(m_chooser.Execute(), path(QStringLiteral("data")));
    }
    // x/y must not be created as a nested path either.
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("data/x"))));
}

TEST_F(DirectoryChooserTest, EachRunStartsCleanWithTheCreateRightOfTheComponent)
{
    // Leftover name text and a visible edit from a previous run must both be reset when Execute
    // starts.
    m_chooser.allowCreate = false;
    m_view.setNewFolderName(QStringLiteral("left over"));
    m_view.setNewFolderEditVisible(true);
    script({[this] {
                EXPECT_FALSE(m_view.isNewFolderButtonEnabled());
                EXPECT_FALSE(m_view.isNewFolderEditVisible());
                EXPECT_TRUE(m_view.newFolderName().isEmpty());
            },
            apply()});
    m_chooser.Execute();
    m_chooser.allowCreate = true;
    script({[this] { EXPECT_TRUE(m_view.isNewFolderButtonEnabled()); }, apply()});
    m_chooser.Execute();
}

TEST_F(DirectoryChooserTest, EmptyTitlesKeepThePreviousTexts)
{
    // Both texts are set in the first run and cleared before the second.
    m_chooser.title = QStringLiteral("Base directory");
    m_chooser.subTitle = QStringLiteral("Pick the folder above the print file folders");
    script({apply()});
    m_chooser.Execute();
    m_chooser.title.clear();
    m_chooser.subTitle.clear();
    script({apply()});
    m_chooser.Execute();
    EXPECT_EQ(m_view.caption(), QStringLiteral("Base directory"));
    EXPECT_EQ(m_view.subTitle(), QStringLiteral("Pick the folder above the print file folders"));
}

TEST_F(DirectoryChooserTest, TheWaitSleepsInVirtualTimeAndAQuitRequestEndsItAsACancel)
{
    // The quit request ends the wait as a cancel, so the default comes back although other was
    // clicked.
    script({clickFolder(path(QStringLiteral("other"))), [this] { m_events.requestQuit(); }});
    EXPECT_EQ(m_chooser.Execute(), path(QStringLiteral("data")));
    EXPECT_FALSE(m_view.isVisible());
    // Every recorded sleep is 100 ms of virtual time, so the loop never busy-waits or oversleeps a
    // step.
    ASSERT_FALSE(m_clock.sleeps().empty());
    for (int ms : m_clock.sleeps())
        EXPECT_EQ(ms, 100);
}

} // namespace
