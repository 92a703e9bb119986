/*
 * Checks that a snapshot of the process table reports, for a process id, every executable name the
 * process goes by. namesOf scans a fresh snapshot and returns the names listed for one id, or an
 * empty list when the id is absent, which is also how the second test shows that a reaped process
 * drops out.
 */
#include "platform/linux/ProcFsProcessTable.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

QStringList namesOf(quint32 id)
{
    for (const RunningProcess& process : ProcFsProcessTable().snapshot()) {
        if (process.id == id)
            return process.exeNames;
    }
    return {};
}

TEST(ProcFsProcessTableTest, ListsOwnProcessUnderItsExecutableName)
{
    const QStringList names = namesOf(static_cast<quint32>(QCoreApplication::applicationPid()));
    EXPECT_TRUE(names.contains(QFileInfo(QCoreApplication::applicationFilePath()).fileName())) << names.join(u' ').toStdString();
}

TEST(ProcFsProcessTableTest, ProgramsStartedThroughASymlinkOrWithABinSuffixGoByThoseNamesToo)
{
    QTemporaryDir dir;
    const QString binary = dir.filePath(QStringLiteral("viewer.bin"));
    // A copy of sleep with a .bin suffix, started through a symlink, so the real file name, that
    // name without .bin and the link name should all be listed.
    ASSERT_TRUE(QFile::copy(QStringLiteral("/bin/sleep"), binary));
    ASSERT_TRUE(QFile::link(binary, dir.filePath(QStringLiteral("launcher"))));

    QProcess process;
    process.start(dir.filePath(QStringLiteral("launcher")), {QStringLiteral("30")});
    ASSERT_TRUE(process.waitForStarted());
    const QStringList names = namesOf(static_cast<quint32>(process.processId()));
    // The names are read before the kill; after waitForFinished the child is reaped, so the later
    // snapshot must not list its id.
    process.kill();
    process.waitForFinished();

    for (const char* name : {"viewer.bin", "viewer", "launcher"})
        EXPECT_TRUE(names.contains(QLatin1StringView(name))) << name << " in " << names.join(u' ').toStdString();
    EXPECT_TRUE(namesOf(static_cast<quint32>(process.processId())).isEmpty());
}

TEST(ProcFsProcessTableTest, LauncherScriptGoesByItsOwnName)
{
    QTemporaryDir dir;
    const QString script = dir.filePath(QStringLiteral("office"));
    QFile file(script);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("#!/bin/sh\nsleep 30\necho done\n"); // more after sleep: the shell cannot hand over to it
    file.close();
    // The script runs under /bin/sh, yet its own file name must appear among the process's names.
    file.setPermissions(file.permissions() | QFile::ExeOwner);

    QProcess process;
    process.start(script, {});
    ASSERT_TRUE(process.waitForStarted());
    const QStringList names = namesOf(static_cast<quint32>(process.processId()));
    process.kill();
    process.waitForFinished();
    EXPECT_TRUE(names.contains(QStringLiteral("office"))) << names.join(u' ').toStdString();
}

} // namespace
