// A second start brings the running instance out of hiding and ends; on a display of its own, with a
// window manager, so the window's state can be read as the desktop sees it.
#include "tests/e2e/ProgramRun.h"
#include "tests/e2e/TrelvoUser.h"

#include <QProcess>
#include <QSettings>

#include <gtest/gtest.h>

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
        m_display.start(QStringLiteral("Xvfb"),
                        {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                         QStringLiteral("0"), QStringLiteral("1280x1024x24"), QStringLiteral("-nolisten"),
                         QStringLiteral("tcp")});
        ASSERT_TRUE(m_display.waitForStarted(5000)) << "Xvfb could not be started";
        ASSERT_TRUE(waitFor(
            [&] {
                m_display.waitForReadyRead(100);
                return m_display.canReadLine();
            },
            10000))
            << "Xvfb named no display";
        const QString display = QStringLiteral(":") + QString::fromLatin1(m_display.readLine().trimmed());

        m_environment = m_user.environment(display);
        m_windowManager.setProcessEnvironment(m_environment);
        m_windowManager.start(QStringLiteral("openbox"), {QStringLiteral("--sm-disable")});
        ASSERT_TRUE(m_windowManager.waitForStarted(5000)) << "openbox could not be started";
        ASSERT_TRUE(waitFor(
            [&] {
                return run(QStringLiteral("xprop"),
                           {QStringLiteral("-root"), QStringLiteral("_NET_SUPPORTING_WM_CHECK")},
                           m_environment)
                    .contains(QStringLiteral("window id"));
            },
            10000))
            << "openbox did not take over the display: state " << m_windowManager.state() << ", "
            << m_windowManager.readAllStandardError().toStdString() << " root: "
            << run(QStringLiteral("xprop"), {QStringLiteral("-root")}, m_environment).left(400).toStdString();
    }

    /// "Normal", "Iconic", or empty while the window does not exist.
    QString windowState() const
    {
        const QString properties =
            run(QStringLiteral("xprop"), {QStringLiteral("-name"), windowTitle, QStringLiteral("WM_STATE")},
                m_environment);
        const qsizetype at = properties.indexOf(QStringLiteral("window state: "));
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
        settings.setValue(QStringLiteral("BaseDirectory"), m_user.path(QStringLiteral("start/base/")));
        settings.setValue(QStringLiteral("StartMinimized"), 1);
    }
    QProcess first;
    start(first);
    ASSERT_TRUE(waitFor([&] { return windowState() == QStringLiteral("Iconic"); }, 15000))
        << "window state: " << windowState().toStdString();

    QProcess second;
    start(second);
    ASSERT_TRUE(second.waitForFinished(10000))
        << "the second instance did not end: " << second.readAllStandardError().toStdString();
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.exitCode(), 0);
    EXPECT_TRUE(second.readAllStandardOutput().isEmpty());
    EXPECT_TRUE(second.readAllStandardError().isEmpty());

    EXPECT_TRUE(waitFor([&] { return windowState() == QStringLiteral("Normal"); }, 10000))
        << "window state: " << windowState().toStdString();
    EXPECT_EQ(first.state(), QProcess::Running);

    ASSERT_TRUE(terminateProgram(first));
    EXPECT_EQ(first.exitCode(), 0);
}

} // namespace
