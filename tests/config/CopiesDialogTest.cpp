/*
 * Tests CopiesDialog on its own against FakeCopiesDialogView. waitLikeThePrintJob copies the print
 * job's loop of pumped 100 ms sleeps until the dialog hides. The tests check the countdown length
 * and its restart on a copies change, pausing and resuming through the countdown box, the close
 * box, the abort flag, layout on resize, placement, and clamping of copies and previews. The save
 * callback only counts into m_saves, which shows which actions store settings.
 */
#include "config/CopiesDialog.h"
#include "config/Settings.h"
#include "core/Kernel.h"
#include "core/MessagePump.h"
#include "tests/fakes/FakeClock.h"
#include "tests/fakes/FakeCopiesDialogView.h"
#include "tests/fakes/FakeEventPump.h"
#include "tests/fakes/FakeMainView.h"
#include "tests/fakes/FakeSettingsStore.h"

#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class CopiesDialogTest : public ::testing::Test {
protected:
    // Without this link, clicks on the view would not reach the dialog.
    void SetUp() override { m_view.setEvents(&m_dialog); }

    /// What the print job does while the dialog is up: pumped 100 ms pauses until it is hidden.
    /// Returns the virtual milliseconds the job waited.
    qint64 waitLikeThePrintJob()
    {
        const qint64 start = m_clock.monotonicMs();
        // The 600 000 ms cap ends the loop in a test whose dialog never hides, instead of looping
        // forever.
        while (m_dialog.isVisible() && m_clock.monotonicMs() - start < 600'000)
            m_pump.PumpSleep(100);
        return m_clock.monotonicMs() - start;
    }

    FakeClock m_clock;
    FakeEventPump m_events{m_clock};
    MessagePump m_pump{m_events, m_clock};
    FakeMainView m_mainView;
    FakeCopiesDialogView m_view{m_clock};
    int m_saves = 0;
    CopiesDialog m_dialog{m_view, m_mainView, [this] { ++m_saves; }};
};

TEST_F(CopiesDialogTest, CountdownOfFiveClosesAfterFiveTicksWithTheCopiesShown)
{
    // show(5, 2) means 5 seconds and 2 copies. The dialog hides after 5 one-second ticks, and a
    // plain countdown stores nothing.
    m_dialog.show(5, 2);
    EXPECT_EQ(m_view.countdownText(), QStringLiteral("Printout starts in 5 seconds..."));
    const qint64 waited = waitLikeThePrintJob();

    EXPECT_EQ(m_view.ticks(), 5);
    EXPECT_GE(waited, 5000);
    EXPECT_LT(waited, 5200);
    EXPECT_EQ(m_view.countdownText(), QStringLiteral("Printout starts in 0 seconds..."));
    EXPECT_FALSE(m_view.isTimerRunning());
    EXPECT_FALSE(m_dialog.abortJob());
    EXPECT_EQ(m_dialog.copies(), 2);
    EXPECT_EQ(m_saves, 0);
}

TEST_F(CopiesDialogTest, TheDialogNamesTheFileAndItsFolder)
{
    // The folder is reported without its trailing separator.
    m_dialog.setFile(QStringLiteral("/srv/print/Laser_Jet/invoice 7.pdf"));
    m_dialog.show(5, 1);
    EXPECT_EQ(m_view.fileName(), QStringLiteral("invoice 7.pdf"));
    EXPECT_EQ(m_view.folder(), QStringLiteral("/srv/print/Laser_Jet"));
}

TEST_F(CopiesDialogTest, ChangingTheCopiesRestartsTheCountdownAtFullLength)
{
    m_dialog.show(5, 1);
    m_clock.at(3050, [this] {
        // Three ticks have passed at 3050 ms, so 5 - 3 = 2 seconds are left. The copies change
        // then restarts the count at 5, and the wait ends near 3 + 5 = 8 s.
        EXPECT_EQ(m_dialog.secondsLeft, 2);
        m_view.setCopies(3);
    });
    const qint64 waited = waitLikeThePrintJob();

    EXPECT_GE(waited, 8000);
    EXPECT_LT(waited, 8200);
    EXPECT_EQ(m_dialog.copies(), 3);
}

TEST_F(CopiesDialogTest, UncheckingTheCountdownPausesUntilClosedAndHoldsForLaterJobs)
{
    m_dialog.show(5, 1);
    // Unchecking at about 2 s stops the count. The dialog then stays up until the close box at 60
    // s, and closing after the box changed saves once.
    m_clock.at(2050, [this] { m_view.clickCountdown(); });
    m_clock.at(60'000, [this] {
        EXPECT_TRUE(m_dialog.isVisible());
        EXPECT_TRUE(m_view.countdownText().isEmpty());
        m_view.clickCloseBox();
    });
    waitLikeThePrintJob();
    EXPECT_FALSE(m_dialog.isVisible());
    EXPECT_EQ(m_saves, 1);
    EXPECT_FALSE(m_view.isCountdownEnabled());

    // The next job's dialog does not count down at all.
    m_dialog.show(5, 1);
    m_clock.at(m_clock.monotonicMs() + 30'000, [this] {
        EXPECT_TRUE(m_dialog.isVisible());
        EXPECT_FALSE(m_view.isTimerRunning());
        m_view.clickCloseBox();
    });
    waitLikeThePrintJob();
    EXPECT_EQ(m_view.ticks(), 2);
    EXPECT_EQ(m_saves, 1);
}

TEST_F(CopiesDialogTest, TheUncheckedCountdownIsStoredAndComesBackAtTheNextStart)
{
    FakeSettingsStore store;
    Kernel kernel;
    // Settings and the dialog share one store. The save callback writes WinCopiesCDown, and a new
    // Settings on a new view loads it back.
    Settings settings(store, m_mainView, kernel, m_view, {});
    CopiesDialog dialog(m_view, m_mainView, [&settings] { settings.SaveSettings(); });
    m_view.setEvents(&dialog);
    dialog.show(5, 1);
    m_view.clickCountdown();
    m_view.clickCloseBox();
    EXPECT_EQ(store.values().value(QStringLiteral("WinCopiesCDown")).toInt(), 0);

    // The next run of the program starts with the box as the store holds it.
    FakeCopiesDialogView nextRun(m_clock);
    Settings nextSettings(store, m_mainView, kernel, nextRun, {});
    ASSERT_TRUE(nextSettings.LoadSettings());
    EXPECT_FALSE(nextRun.isCountdownEnabled());
}

TEST_F(CopiesDialogTest, CheckingTheCountdownAgainResumesFromTheSecondsLeft)
{
    m_dialog.show(5, 1);
    // The box is unchecked at 2 s with 3 seconds left and checked again at 60.05 s. The count
    // resumes from 3, so the wait ends near 63 s.
    m_clock.at(2050, [this] { m_view.clickCountdown(); });
    m_clock.at(60'050, [this] { m_view.clickCountdown(); });
    const qint64 waited = waitLikeThePrintJob();
    EXPECT_GE(waited, 63'000);
    EXPECT_LT(waited, 63'200);
    EXPECT_EQ(m_saves, 1);
}

TEST_F(CopiesDialogTest, TheCloseBoxStartsThePrintOutAtOnce)
{
    m_dialog.show(10, 4);
    // The close box ends the wait at once, about 1.5 s into a 10-second count. It keeps the 4
    // copies and stores nothing.
    m_clock.at(1500, [this] { m_view.clickCloseBox(); });
    const qint64 waited = waitLikeThePrintJob();

    EXPECT_LT(waited, 1700);
    EXPECT_FALSE(m_dialog.abortJob());
    EXPECT_EQ(m_dialog.copies(), 4);
    EXPECT_FALSE(m_view.isTimerRunning());
    EXPECT_EQ(m_saves, 0);
}

TEST_F(CopiesDialogTest, AbortIsSetWhenTheJobSeesTheDialogHiddenAndClearedByTheNextShowing)
{
    m_dialog.show(10, 1);
    m_clock.at(1500, [this] { m_view.clickAbort(); });
    waitLikeThePrintJob();
    EXPECT_TRUE(m_dialog.abortJob());
    EXPECT_FALSE(m_view.isTimerRunning());

    // An abort click followed by clearAbortJob leaves the flag false.
    m_view.clickAbort();
    m_dialog.clearAbortJob();
    EXPECT_FALSE(m_dialog.abortJob());

    // show() also clears a pending abort, so a new job never starts out aborted.
    m_view.clickAbort();
    m_dialog.show(10, 1);
    EXPECT_FALSE(m_dialog.abortJob());
}

TEST_F(CopiesDialogTest, AResizeMovesTheAbortButtonAndWarningAndIsSavedOnClose)
{
    m_dialog.show(10, 1);
    // At a height of 400, the abort button ends up 70 and the warning 110 above the bottom edge.
    // Closing after a resize saves once.
    m_view.resize(600, 400);
    EXPECT_EQ(m_view.abortButtonTop(), 330);
    EXPECT_EQ(m_view.warningTop(), 290);
    m_view.clickCloseBox();
    EXPECT_EQ(m_saves, 1);
}

TEST_F(CopiesDialogTest, FirstShowingIsCentredOverTheMainWindowLaterOnesStayWhereLeft)
{
    m_mainView.setWindowGeometry(Window::Main, QRect(100, 200, 800, 600));
    // On the first showing only the position changes: the size stays, and the centre moves to the
    // main window's centre.
    m_view.setGeometry(QRect(0, 0, 570, 317));
    m_dialog.show(10, 1);
    EXPECT_EQ(m_view.geometry().size(), QSize(570, 317));
    EXPECT_EQ(m_view.geometry().center(), QRect(100, 200, 800, 600).center());
    m_view.clickCloseBox();

    // On a later showing, the geometry the operator left is kept as is.
    m_view.setGeometry(QRect(10, 20, 570, 317));
    m_dialog.show(10, 1);
    EXPECT_EQ(m_view.geometry(), QRect(10, 20, 570, 317));
}

TEST_F(CopiesDialogTest, CopiesAreClampedToTheFieldAndPreviewsNeverOutliveTheirFile)
{
    QTemporaryDir dir;
    const QString picture = dir.filePath(QStringLiteral("scan.png"));
    QImage(8, 8, QImage::Format_RGB32).save(picture);

    // A request for 100 copies shows 99. A request for 0 shows 1.
    m_dialog.show(10, 100);
    EXPECT_EQ(m_dialog.copies(), 99);
    m_dialog.loadPreview(picture);
    EXPECT_EQ(m_view.preview(), picture);
    m_view.clickCloseBox();

    m_dialog.show(10, 0);
    EXPECT_EQ(m_dialog.copies(), 1);
    // The preview loaded for the earlier file is gone when the dialog is shown again.
    EXPECT_TRUE(m_view.preview().isEmpty());
}

} // namespace
