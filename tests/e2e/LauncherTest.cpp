// The launcher of an installed Trelvo: it brings the program and its files into the data directory
// and starts it there, so that directory is where the program keeps its records.
#include "tests/e2e/ProgramRun.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

TEST(LauncherTest, StartsTheProgramInItsDataDirectoryWithItsFiles)
{
    QTemporaryDir root;
    const QDir dir(root.path());
    for (const char* sub : {"prefix/bin", "prefix/share/trelvo", "home", "config", "runtime"})
        ASSERT_TRUE(dir.mkpath(QString::fromLatin1(sub)));
    QFile::setPermissions(dir.filePath(QStringLiteral("runtime")),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    // The installed layout: program and launcher side by side, the shipped files under share/trelvo.
    ASSERT_TRUE(QFile::copy(QStringLiteral(TRELVO_BINARY_DIR "/app/trelvo"),
                            dir.filePath(QStringLiteral("prefix/bin/trelvo"))));
    ASSERT_TRUE(QFile::copy(QStringLiteral(TRELVO_SOURCE_DIR "/packaging/trelvo-start"),
                            dir.filePath(QStringLiteral("prefix/bin/trelvo-start"))));
    ASSERT_TRUE(QFile::copy(QStringLiteral(TRELVO_SOURCE_DIR "/data/Trelvo.htx"),
                            dir.filePath(QStringLiteral("prefix/share/trelvo/Trelvo.htx"))));

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(QString::fromLatin1(name));
    environment.insert(QStringLiteral("HOME"), dir.filePath(QStringLiteral("home")));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), dir.filePath(QStringLiteral("config")));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), dir.filePath(QStringLiteral("runtime")));
    environment.insert(QStringLiteral("TRELVO_HOME"), dir.filePath(QStringLiteral("data")));
    QProcess trelvo;
    trelvo.setProcessEnvironment(environment);
    trelvo.setWorkingDirectory(dir.filePath(QStringLiteral("home")));
    trelvo.start(QStringLiteral("sh"), {dir.filePath(QStringLiteral("prefix/bin/trelvo-start"))});
    ASSERT_TRUE(trelvo.waitForStarted(5000));

    // The instance's lock lives in the start directory: the data directory.
    ASSERT_TRUE(waitFor([&] { return QFile::exists(dir.filePath(QStringLiteral("data/Trelvo.lock"))); }, 10000))
        << trelvo.readAllStandardError().toStdString();
    EXPECT_TRUE(QFileInfo(dir.filePath(QStringLiteral("data/trelvo"))).isExecutable());
    EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("data/Trelvo.htx"))));
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("home/Trelvo.lock"))));

    ASSERT_TRUE(terminateProgram(trelvo));
    EXPECT_EQ(trelvo.exitCode(), 0);
}

} // namespace
