// The copies dialog under a real window manager: the frame it is closed with is the frame it comes back with.
#include "platform/qt/CopiesDialogForm.h"
#include "tests/x11/X11Peer.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QMainWindow>
#include <QThread>

#include <gtest/gtest.h>

namespace {

void handleEventsFor(int ms)
{
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < ms) {
        QCoreApplication::processEvents();
        QThread::msleep(20);
    }
}

/// Until the window manager has put its frame around the window (or a few seconds have passed).
void waitForFrame(const QWidget& window)
{
    QElapsedTimer waited;
    waited.start();
    while (window.frameGeometry().size() == window.size() && waited.elapsed() < 5000)
        handleEventsFor(50);
    handleEventsFor(300);
}

TEST(CopiesDialogX11Test, AStoredFrameComesBackAsTheSameFrameRunAfterRun)
{
    TRELVO_REQUIRE_DISPLAY();
    QMainWindow main;
    main.resize(400, 300);
    main.show();
    waitForFrame(main);
    ASSERT_NE(main.frameGeometry().size(), main.size()) << "no window manager frames the windows";

    const QRect first(120, 140, 570, 317);
    QRect stored = first;
    // Each run of the program creates the dialog hidden and places it where the settings say.
    for (int run = 0; run < 3; ++run) {
        SCOPED_TRACE(run);
        CopiesDialogForm dialog(&main);
        dialog.setGeometry(stored);
        EXPECT_EQ(dialog.geometry(), stored) << "before it is shown";
        dialog.show();
        waitForFrame(dialog);
        EXPECT_EQ(dialog.frameGeometry().size(), first.size());
        dialog.close();
        stored = dialog.geometry();
        EXPECT_EQ(stored.size(), first.size());
    }
}

} // namespace
