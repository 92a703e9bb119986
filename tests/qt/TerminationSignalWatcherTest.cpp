// SIGTERM and SIGINT arrive as a Qt signal instead of ending the process.
#include "platform/qt/TerminationSignalWatcher.h"

#include <QSignalSpy>

#include <csignal>

#include <gtest/gtest.h>

TEST(TerminationSignalWatcherTest, TermAndIntBecomeARequest)
{
    TerminationSignalWatcher watcher;
    QSignalSpy requests(&watcher, &TerminationSignalWatcher::terminationRequested);
    for (int signalNumber : {SIGTERM, SIGINT}) {
        requests.clear();
        ASSERT_EQ(std::raise(signalNumber), 0);
        ASSERT_TRUE(requests.wait(2000)) << signalNumber;
        EXPECT_EQ(requests.first().at(0).toInt(), signalNumber);
    }
}
