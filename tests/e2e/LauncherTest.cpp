// The launcher of an installed Trelvo: it brings the program and its files into the data directory
// and starts it there, so that directory is where the program keeps its records.
#include "tests/e2e/ProgramRun.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

TEST(LauncherTest, StartsTheProgramInItsDataDirectoryWithItsFiles)
{
    QTemporaryDir root;
    const QDir dir(root.path());
    for (const char* sub : {"prefix/bin", "prefix/share/trelvo", "home", "config", "runtime"})
        ASSERT_TRUE(dir.mkpath(QString::fromLatin1(sub)));
    QFile::setPermissions(dir.filePath(u"runtime"_s), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    // The installed layout: program and launcher side by side, the shipped files under share/trelvo.
    ASSERT_TRUE(QFile::copy(u"" TRELVO_BINARY_DIR "/app/trelvo"_s, dir.filePath(u"prefix/bin/trelvo"_s)));
    ASSERT_TRUE(QFile::copy(u"" TRELVO_SOURCE_DIR "/packaging/trelvo-start"_s, dir.filePath(u"prefix/bin/trelvo-start"_s)));
    ASSERT_TRUE(QFile::copy(u"" TRELVO_SOURCE_DIR "/data/Trelvo.htx"_s, dir.filePath(u"prefix/share/trelvo/Trelvo.htx"_s)));

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(QString::fromLatin1(name));
    environment.insert(u"HOME"_s, dir.filePath(u"home"_s));
    environment.insert(u"XDG_CONFIG_HOME"_s, dir.filePath(u"config"_s));
    environment.insert(u"XDG_RUNTIME_DIR"_s, dir.filePath(u"runtime"_s));
    environment.insert(u"TRELVO_HOME"_s, dir.filePath(u"data"_s));
    QProcess trelvo;
    trelvo.setProcessEnvironment(environment);
    trelvo.setWorkingDirectory(dir.filePath(u"home"_s));
    trelvo.start(u"sh"_s, {dir.filePath(u"prefix/bin/trelvo-start"_s)});
    ASSERT_TRUE(trelvo.waitForStarted(5000));

    // The first tick makes PrinterConfigs in the start directory: the data directory.
    ASSERT_TRUE(waitFor([&] { return QFileInfo(dir.filePath(u"data/PrinterConfigs"_s)).isDir(); }, 10000))
        << trelvo.readAllStandardError().toStdString();
    EXPECT_TRUE(QFileInfo(dir.filePath(u"data/trelvo"_s)).isExecutable());
    EXPECT_TRUE(QFile::exists(dir.filePath(u"data/Trelvo.htx"_s)));
    EXPECT_FALSE(QFile::exists(dir.filePath(u"home/PrinterConfigs"_s)));

    ASSERT_TRUE(terminateProgram(trelvo));
    EXPECT_EQ(trelvo.exitCode(), 0);
}

} // namespace
