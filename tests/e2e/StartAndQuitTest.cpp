// The real program started as a user starts it: offscreen without a display, one instance per user,
// a clean end on a termination signal.
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QThread>

#include <functional>

#include <csignal>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

const QString program = QStringLiteral(TRELVO_BINARY_DIR "/app/trelvo");

bool waitFor(const std::function<bool()>& condition, int timeoutMs)
{
    QElapsedTimer waited;
    waited.start();
    while (!condition()) {
        if (waited.elapsed() > timeoutMs)
            return false;
        QThread::msleep(50);
    }
    return true;
}

/// A user of their own: home, configuration, runtime directory and the directory Trelvo starts in.
class TrelvoUser {
public:
    TrelvoUser()
    {
        for (const char* sub : {"home", "config", "runtime", "start"})
            QDir(m_root.path()).mkpath(QString::fromLatin1(sub));
        QFile::setPermissions(path(u"runtime"_s), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }

    QString path(const QString& sub) const { return QDir(m_root.path()).filePath(sub); }
    QString settingsFile() const { return path(u"config/Morvantis/Trelvo.conf"_s); }

    /// The environment of a start; display as given (empty: none at all).
    QProcessEnvironment environment(const QString& display) const
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XDG_DATA_HOME"})
            environment.remove(QString::fromLatin1(name));
        if (!display.isEmpty())
            environment.insert(u"DISPLAY"_s, display);
        environment.insert(u"HOME"_s, path(u"home"_s));
        environment.insert(u"XDG_CONFIG_HOME"_s, path(u"config"_s));
        environment.insert(u"XDG_RUNTIME_DIR"_s, path(u"runtime"_s));
        return environment;
    }

    void start(QProcess& process, const QString& display = {}) const
    {
        process.setProcessEnvironment(environment(display));
        process.setWorkingDirectory(path(u"start"_s));
        process.start(program, {});
        ASSERT_TRUE(process.waitForStarted(5000)) << process.errorString().toStdString();
    }

    /// Settings as a previous run left them: a base directory that counts as defined.
    void writeSettings(bool startMinimized) const
    {
        QDir(path(u"start"_s)).mkpath(u"base"_s);
        QSettings settings(settingsFile(), QSettings::IniFormat);
        settings.setValue(u"BaseDirectory"_s, path(u"start/base/"_s));
        settings.setValue(u"Frequency"_s, 10);
        settings.setValue(u"StartMinimized"_s, startMinimized ? 1 : 0);
    }

private:
    QTemporaryDir m_root;
};

void terminate(QProcess& process)
{
    ::kill(static_cast<pid_t>(process.processId()), SIGTERM);
    ASSERT_TRUE(process.waitForFinished(10000)) << "still running after SIGTERM";
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(process.exitCode(), 0);
}

TEST(StartAndQuitTest, RunsOffscreenWithoutADisplayAndEndsAsByQuitOnSigterm)
{
    TrelvoUser user;
    QProcess trelvo;
    user.start(trelvo);

    // The first tick prepares the start directory; the settings are saved only after it.
    const QString configs = user.path(u"start/PrinterConfigs"_s);
    ASSERT_TRUE(waitFor([&] { return QFileInfo(configs).isDir(); }, 10000)) << "no PrinterConfigs folder";
    EXPECT_FALSE(QFile::exists(user.settingsFile())) << "a first start writes no settings by itself";
    terminate(trelvo);

    EXPECT_TRUE(trelvo.readAllStandardError().contains("running offscreen"));
    QSettings saved(user.settingsFile(), QSettings::IniFormat);
    EXPECT_EQ(saved.value(u"BaseDirectory"_s).toString(), u"/"_s) << "saved as the Quit button saves";
    EXPECT_EQ(saved.value(u"WinX"_s).toInt(), 30) << "where the first start placed the window";
}

TEST(StartAndQuitTest, SigtermBeforeTheFirstTickSavesNothing)
{
    TrelvoUser user;
    QProcess trelvo;
    user.start(trelvo);
    // The lock of the running instance is taken once the program handles termination signals.
    ASSERT_TRUE(waitFor([&] { return QFile::exists(user.path(u"runtime/Trelvo.lock"_s)); }, 5000));
    terminate(trelvo);
    EXPECT_FALSE(QFile::exists(user.settingsFile()));
}

} // namespace
