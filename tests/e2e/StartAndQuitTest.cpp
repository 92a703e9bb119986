// The real program started as a user starts it: its window offscreen when a platform is named, without
// a window when there is no display at all; a clean end on a termination signal.
#include "tests/e2e/ProgramRun.h"
#include "tests/e2e/TrelvoUser.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSettings>
#include <QThread>

#include <gtest/gtest.h>

namespace {

void terminate(QProcess& process)
{
    ASSERT_TRUE(terminateProgram(process)) << "still running after SIGTERM";
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(process.exitCode(), 0);
}

TEST(StartAndQuitTest, OffscreenWindowEndsAsByQuitOnSigterm)
{
    TrelvoUser user;
    QProcessEnvironment environment = user.environment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    QProcess trelvo;
    user.start(trelvo, environment);

    // The first tick prepares the start directory; the settings are saved only after it.
    const QString configs = user.path(QStringLiteral("start/PrinterConfigs"));
    ASSERT_TRUE(waitFor([&] { return QFileInfo(configs).isDir(); }, 10000)) << "no PrinterConfigs folder";
    EXPECT_FALSE(QFile::exists(user.settingsFile())) << "a first start writes no settings by itself";
    terminate(trelvo);

    QSettings saved(user.settingsFile(), QSettings::IniFormat);
    EXPECT_EQ(saved.value(QStringLiteral("BaseDirectory")).toString(), QStringLiteral("/"))
        << "saved as the Quit button saves";
    EXPECT_EQ(saved.value(QStringLiteral("WinX")).toInt(), 30) << "where the first start placed the window";
}

TEST(StartAndQuitTest, WithoutADisplayAFirstStartWaitsWithoutAWindowAndWritesNoSettings)
{
    TrelvoUser user;
    QProcess trelvo;
    user.start(trelvo);
    QByteArray said;
    ASSERT_TRUE(waitFor(
        [&] {
            trelvo.waitForReadyRead(10);
            said += trelvo.readAllStandardError();
            return said.contains("no base directory is set up");
        },
        10000))
        << said.toStdString();
    QThread::msleep(1500); // past the first tick
    terminate(trelvo);
    EXPECT_FALSE(QFile::exists(user.settingsFile()));
}

TEST(StartAndQuitTest, SigtermBeforeTheFirstTickSavesNothing)
{
    TrelvoUser user;
    QProcess trelvo;
    user.start(trelvo);
    // The lock of the running instance is taken once the program handles termination signals.
    ASSERT_TRUE(
        waitFor([&] { return QFile::exists(user.path(QStringLiteral("start/Trelvo.lock"))); }, 5000));
    terminate(trelvo);
    EXPECT_FALSE(QFile::exists(user.settingsFile()));
}

} // namespace
