// SIGTERM and SIGINT arrive as a Qt signal instead of ending the process; SIGHUP as a reload.
#include "platform/qt/TerminationSignalWatcher.h"

#include <QSignalSpy>

#include <csignal>

#include <gtest/gtest.h>

// Runs first: the flag a termination leaves behind stays set for the rest of the process.
TEST(TerminationSignalWatcherTest, HangUpAsksForAReloadAndIsNoTermination)
{
    TerminationSignalWatcher watcher(TerminationSignalWatcher::HangUp::Reload);
    QSignalSpy reloads(&watcher, &TerminationSignalWatcher::reloadRequested);
    QSignalSpy terminations(&watcher, &TerminationSignalWatcher::terminationRequested);
    ASSERT_EQ(std::raise(SIGHUP), 0);
    ASSERT_TRUE(reloads.wait(2000));
    EXPECT_TRUE(terminations.isEmpty());
    EXPECT_FALSE(TerminationSignalWatcher::terminationSignalled());
}

TEST(TerminationSignalWatcherTest, TermAndIntBecomeARequest)
{
    TerminationSignalWatcher watcher;
    QSignalSpy requests(&watcher, &TerminationSignalWatcher::terminationRequested);
    for (int signalNumber : {SIGTERM, SIGINT}) {
        requests.clear();
        ASSERT_EQ(std::raise(signalNumber), 0);
        ASSERT_TRUE(requests.wait(2000)) << signalNumber;
        EXPECT_EQ(requests.first().at(0).toInt(), signalNumber);
        EXPECT_TRUE(TerminationSignalWatcher::terminationSignalled());
    }
}
