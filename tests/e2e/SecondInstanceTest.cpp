// A second start brings the running instance out of hiding and ends; on a display of its own, with a
// window manager, so the window's state can be read as the desktop sees it.
#include "tests/e2e/ProgramRun.h"
#include "tests/e2e/TrelvoUser.h"

#include <QProcess>
#include <QSettings>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

const QString windowTitle = QStringLiteral("Trelvo 3.20");

/// Output of a short command; empty when it fails.
QString run(const QString& command, const QStringList& arguments, const QProcessEnvironment& environment)
{
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(command, arguments);
    if (!process.waitForFinished(5000) || process.exitCode() != 0)
        return {};
    return QString::fromLocal8Bit(process.readAllStandardOutput());
}

class SecondInstanceTest : public ::testing::Test {
protected:
    void SetUp() override { startDisplay(); }

    void TearDown() override
    {
        for (QProcess* service : {&m_windowManager, &m_display}) {
            service->terminate();
            service->waitForFinished(5000);
        }
    }

    void startDisplay()
    {
        // The server picks a free display itself and names it on its output once it accepts clients.
        m_display.start(u"Xvfb"_s, {u"-displayfd"_s, u"1"_s, u"-screen"_s, u"0"_s, u"1280x1024x24"_s,
                                    u"-nolisten"_s, u"tcp"_s});
        ASSERT_TRUE(m_display.waitForStarted(5000)) << "Xvfb could not be started";
        ASSERT_TRUE(waitFor(
            [&] {
                m_display.waitForReadyRead(100);
                return m_display.canReadLine();
            },
            10000))
            << "Xvfb named no display";
        const QString display = u":"_s + QString::fromLatin1(m_display.readLine().trimmed());

        m_environment = m_user.environment(display);
        m_windowManager.setProcessEnvironment(m_environment);
        m_windowManager.start(u"openbox"_s, {u"--sm-disable"_s});
        ASSERT_TRUE(m_windowManager.waitForStarted(5000)) << "openbox could not be started";
        ASSERT_TRUE(waitFor(
            [&] {
                return run(u"xprop"_s, {u"-root"_s, u"_NET_SUPPORTING_WM_CHECK"_s}, m_environment)
                    .contains(u"window id"_s);
            },
            10000))
            << "openbox did not take over the display: state " << m_windowManager.state() << ", "
            << m_windowManager.readAllStandardError().toStdString() << " root: "
            << run(u"xprop"_s, {u"-root"_s}, m_environment).left(400).toStdString();
    }

    /// "Normal", "Iconic", or empty while the window does not exist.
    QString windowState() const
    {
        const QString properties = run(u"xprop"_s, {u"-name"_s, windowTitle, u"WM_STATE"_s}, m_environment);
        const qsizetype at = properties.indexOf(u"window state: "_s);
        return at < 0 ? QString() : properties.mid(at + 14).section(u'\n', 0, 0).trimmed();
    }

    void start(QProcess& process) { m_user.start(process, m_environment); }

    TrelvoUser m_user{{"config/Morvantis", "start/base"}};
    QProcess m_display;
    QProcess m_windowManager;
    QProcessEnvironment m_environment;
};

TEST_F(SecondInstanceTest, SecondStartShowsTheFirstInstanceAndEndsSilently)
{
    {
        // A user who starts Trelvo minimised: without a tray the window is iconified at the first tick.
        QSettings settings(m_user.settingsFile(), QSettings::IniFormat);
        settings.setValue(u"BaseDirectory"_s, m_user.path(u"start/base/"_s));
        settings.setValue(u"StartMinimized"_s, 1);
    }
    QProcess first;
    start(first);
    ASSERT_TRUE(waitFor([&] { return windowState() == u"Iconic"_s; }, 15000))
        << "window state: " << windowState().toStdString();

    QProcess second;
    start(second);
    ASSERT_TRUE(second.waitForFinished(10000))
        << "the second instance did not end: " << second.readAllStandardError().toStdString();
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.exitCode(), 0);
    EXPECT_TRUE(second.readAllStandardOutput().isEmpty());
    EXPECT_TRUE(second.readAllStandardError().isEmpty());

    EXPECT_TRUE(waitFor([&] { return windowState() == u"Normal"_s; }, 10000))
        << "window state: " << windowState().toStdString();
    EXPECT_EQ(first.state(), QProcess::Running);

    ASSERT_TRUE(terminateProgram(first));
    EXPECT_EQ(first.exitCode(), 0);
}

} // namespace
