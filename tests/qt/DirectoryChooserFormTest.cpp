/*
 * Exercises DirectoryChooserForm through DirectoryChooserDialog, both driven by FakeClock and
 * FakeEventPump, over a QTemporaryDir that holds data/sub. Each test first queues operator steps
 * with script, 200 ms apart on the clock, and then calls ChooseDirectory on the data folder. The
 * steps expect the form to be visible, so they are meant to run while that call waits. Its return
 * value is compared with the folder the steps chose or, after a cancel, with the starting folder.
 * The helpers send synchronous mouse and key events straight to the folder list, and shownFolders
 * reads the list back row by row.
 */
#include "platform/qt/DirectoryChooserForm.h"
#include "support/DirectoryChooserDialog.h"
#include "tests/fakes/FakeClock.h"
#include "tests/fakes/FakeEventPump.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

class DirectoryChooserFormTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // QTemporaryDir can fail to create its directory; stopping here keeps every path built
        // below from pointing nowhere.
        ASSERT_TRUE(m_dir.isValid());
        // mkpath creates data and data/sub in one call, so a dialog opened on data always has at
        // least one subfolder to list.
        ASSERT_TRUE(QDir(m_dir.path()).mkpath(QStringLiteral("data/sub")));
        // Hands the form's input to the dialog; this has to be in place before any test calls
        // ChooseDirectory.
        m_form.setEvents(&m_dialog);
    }

    QString path(const QString& relative) const { return m_dir.filePath(relative); }
    // findChild returns null when no child of type T carries this object name, so a renamed widget
    // turns up here as a null pointer.
    template <typename T> T* child(const char* name) { return m_form.findChild<T*>(QLatin1StringView(name)); }

    /// A click with the mouse on the list item showing this text (indentation aside).
    void clickFolder(const QString& name)
    {
        QListWidget* list = child<QListWidget>("DirList");
        // MatchEndsWith lets an indented item match its bare name; if several names end the same
        // way, the first match is used.
        const auto found = list->findItems(name, Qt::MatchEndsWith);
        // In a void helper the ASSERT only leaves the helper, not the lambda or test that called
        // it; the message names the folder that was not found.
        ASSERT_FALSE(found.isEmpty()) << name.toStdString();
        const QPoint at = list->visualItemRect(found.first()).center();
        for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            // The press reports the left button as held and the release reports no button held, as
            // a real click does; the global position is mapped from the viewport.
            QMouseEvent event(type, at, list->viewport()->mapToGlobal(at), Qt::LeftButton,
                              type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                              Qt::NoModifier);
            // Sent to the viewport, which is where a QListWidget takes mouse input; sendEvent
            // delivers at once, so the form has reacted before the helper returns.
            QApplication::sendEvent(list->viewport(), &event);
        }
    }
    // Both halves are sent because the dialog treats a full keystroke differently from a lone
    // release, as the stray-release test shows.
    void pressAndRelease(QWidget* target, int key)
    {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(target, &press);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
        QApplication::sendEvent(target, &release);
    }
    // Rows come back in display order, each trimmed so that padding around a name does not affect
    // comparisons.
    QStringList shownFolders()
    {
        QStringList names;
        QListWidget* list = child<QListWidget>("DirList");
        for (int row = 0; row < list->count(); ++row)
            names.append(list->item(row)->text().trimmed());
        return names;
    }
    void script(std::initializer_list<std::function<void()>> steps)
    {
        // Example: with the clock at 1000, two steps fall due at 1200 and 1400, and neither runs
        // until the clock reaches its time.
        qint64 at = m_clock.monotonicMs();
        for (const auto& step : steps)
            m_clock.at(at += 200, step);
    }

    QTemporaryDir m_dir;
    FakeClock m_clock;
    FakeEventPump m_events{m_clock};
    DirectoryChooserForm m_form;
    // Members are built in declaration order, so the clock and pump exist before the objects that
    // take them, and the dialog is destroyed before the form it refers to.
    DirectoryChooserDialog m_dialog{m_form, m_clock, m_events};
};

TEST_F(DirectoryChooserFormTest, OneClickOpensAFolderAndReturnConfirmsIt)
{
    // The first step checks that the form is on top and lists the root first and sub last, and
    // that a single click on sub makes it both the current folder and the label.
    script({[this] {
                EXPECT_TRUE(m_form.isVisible());
                EXPECT_TRUE(m_form.windowFlags() & Qt::WindowStaysOnTopHint);
                const QStringList shown = shownFolders();
                EXPECT_EQ(shown.first(), QStringLiteral("/"));
                EXPECT_TRUE(shown.contains(QStringLiteral("data")));
                EXPECT_EQ(shown.last(), QStringLiteral("sub"));
                clickFolder(QStringLiteral("sub"));
                EXPECT_EQ(m_form.currentFolder(), path(QStringLiteral("data/sub")));
                EXPECT_EQ(m_form.folderLabel(), path(QStringLiteral("data/sub")));
            },
            [this] { pressAndRelease(child<QListWidget>("DirList"), Qt::Key_Return); }});
    // The second step's Return on the list confirms data/sub, which ChooseDirectory returns, and
    // the form is hidden afterwards.
    EXPECT_EQ(m_dialog.ChooseDirectory(path(QStringLiteral("data"))), path(QStringLiteral("data/sub")));
    EXPECT_FALSE(m_form.isVisible());
}

TEST_F(DirectoryChooserFormTest, NewFolderIsTypedCreatedAndConfirmed)
{
    // The new-folder edit stays hidden until BNnewDir is clicked. Return in the edit creates
    // Archive under data, hides the edit and makes Archive current, while the dialog stays open
    // until BNapply confirms.
    script({[this] {
                EXPECT_TRUE(child<QLineEdit>("EDnewDir")->isHidden());
                child<QToolButton>("BNnewDir")->click();
                EXPECT_FALSE(child<QLineEdit>("EDnewDir")->isHidden());
                child<QLineEdit>("EDnewDir")->setText(QStringLiteral("Archive"));
                pressAndRelease(child<QLineEdit>("EDnewDir"), Qt::Key_Return);
                EXPECT_TRUE(m_form.isVisible());
                EXPECT_TRUE(child<QLineEdit>("EDnewDir")->isHidden());
                EXPECT_EQ(m_form.currentFolder(), path(QStringLiteral("data/Archive")));
            },
            [this] { child<QToolButton>("BNapply")->click(); }});
    EXPECT_EQ(m_dialog.ChooseDirectory(path(QStringLiteral("data"))), path(QStringLiteral("data/Archive")));
    // The folder exists on disk, not only in the list.
    EXPECT_TRUE(QFileInfo(path(QStringLiteral("data/Archive"))).isDir());
}

TEST_F(DirectoryChooserFormTest, TheCloseBoxKeepsThePickAndTheCancelButtonDropsIt)
{
    // Closing the window with its close box returns the last folder picked, data/sub.
    script({[this] { clickFolder(QStringLiteral("sub")); }, [this] { m_form.close(); }});
    EXPECT_EQ(m_dialog.ChooseDirectory(path(QStringLiteral("data"))), path(QStringLiteral("data/sub")));

    // A second dialog in the same test: script schedules from the clock's current time, so these
    // steps come after the first run.
    script(
        {[this] { clickFolder(QStringLiteral("sub")); }, [this] { child<QToolButton>("BNesc")->click(); }});
    // The cancel button drops the pick, so the starting folder data comes back.
    EXPECT_EQ(m_dialog.ChooseDirectory(path(QStringLiteral("data"))), path(QStringLiteral("data")));
}

TEST_F(DirectoryChooserFormTest, AKeyPressedBeforeTheDialogOpenedIsNoAnswer)
{
    script({[this] {
                // A release with no press before it, as when Return was still held as the dialog
                // opened; the dialog must stay open.
                QKeyEvent release(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier);
                QApplication::sendEvent(child<QListWidget>("DirList"), &release);
                EXPECT_TRUE(m_form.isVisible());
            },
            [this] { pressAndRelease(child<QListWidget>("DirList"), Qt::Key_Escape); }});
    // Escape cancels, so the answer is the starting folder.
    EXPECT_EQ(m_dialog.ChooseDirectory(path(QStringLiteral("data"))), path(QStringLiteral("data")));
    EXPECT_FALSE(m_form.isVisible());
}

TEST_F(DirectoryChooserFormTest, TheKeyboardAloneFindsOpensAndConfirmsAFolder)
{
    // beta and gamma are added beside sub, so typing and the arrow keys have neighbours to move
    // between.
    for (const char* sub : {"data/beta", "data/gamma"})
        ASSERT_TRUE(QDir(m_dir.path()).mkpath(QLatin1StringView(sub)));
    script({[this] {
                QListWidget* list = child<QListWidget>("DirList");
                // No row may start with a space, because the type-ahead search below matches names
                // from their first character.
                for (int row = 0; row < list->count(); ++row)
                    EXPECT_FALSE(list->item(row)->text().startsWith(u' ')) << row;
                // Typing finds a name; the arrow keys move from it.
                QTest::keyClicks(list, QStringLiteral("gam"));
                // A failing ASSERT_NE leaves only the lambda, which skips the arrow-key checks
                // when nothing was found.
                ASSERT_NE(list->currentItem(), nullptr);
                EXPECT_EQ(list->currentItem()->text(), QStringLiteral("gamma"));
                QTest::keyClick(list, Qt::Key_Up);
                EXPECT_EQ(list->currentItem()->text(), QStringLiteral("beta"));
                // Return opens the highlighted folder and is no answer yet.
                pressAndRelease(list, Qt::Key_Return);
                EXPECT_TRUE(m_form.isVisible());
                EXPECT_EQ(m_form.currentFolder(), path(QStringLiteral("data/beta")));
                EXPECT_EQ(m_form.folderLabel(), path(QStringLiteral("data/beta")));
            },
            [this] { pressAndRelease(child<QListWidget>("DirList"), Qt::Key_Return); }});
    // The second Return confirms beta, which is the current folder by then.
    EXPECT_EQ(m_dialog.ChooseDirectory(path(QStringLiteral("data"))), path(QStringLiteral("data/beta")));
    EXPECT_FALSE(m_form.isVisible());
}

} // namespace
