// One instance per data directory: the second one reaches the first, a dead one's lock does not count,
// another data directory is another instance.
#include "platform/qt/SingleInstanceGuard.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

TEST(SingleInstanceGuardTest, SecondInstanceActivatesTheFirst)
{
    QTemporaryDir runtime;
    // The arguments are the data directory, the runtime directory and a name; here one directory
    // serves as both.
    SingleInstanceGuard first(runtime.path(), runtime.path(), QStringLiteral("Trelvo"));
    ASSERT_TRUE(first.claim());
    // The spy is attached after the claim, and it counts activations that the second guard sends
    // to the first.
    QSignalSpy activations(&first, &SingleInstanceGuard::activationRequested);

    SingleInstanceGuard second(runtime.path(), runtime.path(), QStringLiteral("Trelvo"));
    EXPECT_FALSE(second.claim());
    // The second guard reports who holds the lock; both guards run in this process, so that is
    // this process and this host.
    EXPECT_EQ(second.holder(), QStringLiteral("process %1 on %2")
                                   .arg(QCoreApplication::applicationPid())
                                   .arg(QSysInfo::machineHostName()));
    EXPECT_TRUE(second.activateRunningInstance());
    // wait runs the event loop, which lets the first guard accept the connection and emit its
    // signal.
    EXPECT_TRUE(activations.wait(2000));
    EXPECT_EQ(activations.count(), 1);
}

TEST(SingleInstanceGuardTest, LeftoversOfADeadInstanceDoNotBlock)
{
    QTemporaryDir runtime;
    SingleInstanceGuard guard(runtime.path(), runtime.path(), QStringLiteral("Trelvo"));
    {
        // A socket file and a lock naming a process that no longer exists.
        QFile lock(guard.lockPath());
        ASSERT_TRUE(lock.open(QIODevice::WriteOnly));
        // The lock names this host and a process number the test assumes is not running, and the
        // empty socket file stands in the way of a listener.
        lock.write("999999999\nTrelvo\n" + QSysInfo::machineHostName().toUtf8() + "\n");
        QFile socket(guard.socketPath());
        ASSERT_TRUE(socket.open(QIODevice::WriteOnly));
    }
    // The claim succeeds despite both leftover files.
    EXPECT_TRUE(guard.claim());

    SingleInstanceGuard later(runtime.path(), runtime.path(), QStringLiteral("Trelvo"));
    EXPECT_FALSE(later.claim());
    EXPECT_TRUE(later.activateRunningInstance()) << "the new instance listens in place of the dead one's socket";
}

TEST(SingleInstanceGuardTest, NoRunningInstanceCannotBeActivated)
{
    QTemporaryDir runtime;
    SingleInstanceGuard guard(runtime.path(), runtime.path(), QStringLiteral("Trelvo"));
    // With nothing listening, activation fails instead of succeeding.
    EXPECT_FALSE(guard.activateRunningInstance(300));
}

TEST(SingleInstanceGuardTest, EachDataDirectoryHasItsOwnInstanceAndItsLockLivesThere)
{
    QTemporaryDir runtime;
    QTemporaryDir office;
    QTemporaryDir labels;
    SingleInstanceGuard first(office.path(), runtime.path(), QStringLiteral("Trelvo"));
    SingleInstanceGuard other(labels.path(), runtime.path(), QStringLiteral("Trelvo"));
    ASSERT_TRUE(first.claim());
    // Two data directories sharing one runtime directory can both be claimed.
    EXPECT_TRUE(other.claim());
    EXPECT_TRUE(QFile::exists(QDir(office.path()).filePath(QStringLiteral("Trelvo.lock"))));
    EXPECT_NE(first.socketPath(), other.socketPath());

    // The same directory spelled another way is the same instance.
    SingleInstanceGuard sameAgain(office.path() + QStringLiteral("/./"), runtime.path(), QStringLiteral("Trelvo"));
    // The path is spelled with an extra dot segment and trailing slash, yet it maps to the same
    // lock, so the second claim fails.
    EXPECT_FALSE(sameAgain.claim());
}
