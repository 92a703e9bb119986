// One instance per user: the second one reaches the first, a dead one's lock does not count.
#include "platform/qt/SingleInstanceGuard.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

TEST(SingleInstanceGuardTest, SecondInstanceActivatesTheFirst)
{
    QTemporaryDir runtime;
    SingleInstanceGuard first(runtime.path(), QStringLiteral("Trelvo"));
    ASSERT_TRUE(first.claim());
    QSignalSpy activations(&first, &SingleInstanceGuard::activationRequested);

    SingleInstanceGuard second(runtime.path(), QStringLiteral("Trelvo"));
    EXPECT_FALSE(second.claim());
    EXPECT_TRUE(second.activateRunningInstance());
    EXPECT_TRUE(activations.wait(2000));
    EXPECT_EQ(activations.count(), 1);
}

TEST(SingleInstanceGuardTest, LeftoversOfADeadInstanceDoNotBlock)
{
    QTemporaryDir runtime;
    {
        // A socket file and a lock naming a process that no longer exists.
        QFile lock(QDir(runtime.path()).filePath(QStringLiteral("Trelvo.lock")));
        ASSERT_TRUE(lock.open(QIODevice::WriteOnly));
        lock.write("999999999\nTrelvo\n" + QSysInfo::machineHostName().toUtf8() + "\n");
        QFile socket(QDir(runtime.path()).filePath(QStringLiteral("Trelvo.socket")));
        ASSERT_TRUE(socket.open(QIODevice::WriteOnly));
    }
    SingleInstanceGuard guard(runtime.path(), QStringLiteral("Trelvo"));
    EXPECT_TRUE(guard.claim());

    SingleInstanceGuard later(runtime.path(), QStringLiteral("Trelvo"));
    EXPECT_FALSE(later.claim());
    EXPECT_TRUE(later.activateRunningInstance()) << "the new instance listens in place of the dead one's socket";
}

TEST(SingleInstanceGuardTest, NoRunningInstanceCannotBeActivated)
{
    QTemporaryDir runtime;
    SingleInstanceGuard guard(runtime.path(), QStringLiteral("Trelvo"));
    EXPECT_FALSE(guard.activateRunningInstance(300));
}
