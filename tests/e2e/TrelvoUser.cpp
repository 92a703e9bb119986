// The real program started as one user starts it, with nothing of the machine's own user in reach.
#include "tests/e2e/TrelvoUser.h"

#include <QDir>
#include <QFile>
#include <QProcess>

#include <gtest/gtest.h>

namespace {

// The executable under test, taken from the build tree through the TRELVO_BINARY_DIR macro rather
// than from any installed copy.
const QString program = QStringLiteral(TRELVO_BINARY_DIR "/app/trelvo");

} // namespace

// Each instance gets a fresh temporary root, so two users in one test never share a file and
// everything goes when the instance is destroyed.
TrelvoUser::TrelvoUser(std::initializer_list<const char*> moreDirectories)
{
    for (const char* sub : {"home", "config", "runtime", "start"})
        QDir(m_root.path()).mkpath(QString::fromLatin1(sub));
    for (const char* sub : moreDirectories)
        QDir(m_root.path()).mkpath(QString::fromLatin1(sub));
    // Owner-only read, write and execute, the mode a login session gives its runtime directory.
    QFile::setPermissions(path(QStringLiteral("runtime")),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

QString TrelvoUser::path(const QString& sub) const
{
    return QDir(m_root.path()).filePath(sub);
}

QString TrelvoUser::settingsFile() const
{
    return path(QStringLiteral("config/Morvantis/Trelvo.conf"));
}

QString TrelvoUser::startDirectory() const
{
    // The separator is appended by hand because QDir::filePath and QDir::path never end in one.
    return path(QStringLiteral("start")) + u'/';
}

QProcessEnvironment TrelvoUser::environment(const QString& display) const
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The display variables are dropped so that only the display argument decides whether the
    // program sees one, and XDG_DATA_HOME is dropped so that no data directory of the machine's
    // own user stays in reach.
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XDG_DATA_HOME"})
        environment.remove(QString::fromLatin1(name));
    if (!display.isEmpty())
        environment.insert(QStringLiteral("DISPLAY"), display);
    // HOME, XDG_CONFIG_HOME and XDG_RUNTIME_DIR all point into the root; settingsFile looks below
    // the same "config" directory.
    environment.insert(QStringLiteral("HOME"), path(QStringLiteral("home")));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), path(QStringLiteral("config")));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), path(QStringLiteral("runtime")));
    return environment;
}

void TrelvoUser::start(QProcess& process, const QString& display) const
{
    start(process, environment(display));
}

void TrelvoUser::start(QProcess& process, const QProcessEnvironment& environment) const
{
    process.setProcessEnvironment(environment);
    process.setWorkingDirectory(path(QStringLiteral("start")));
    // No arguments, the way a user starts it.
    process.start(program, {});
    // A failed ASSERT here returns only from this helper, and the calling test carries on.
    ASSERT_TRUE(process.waitForStarted(5000)) << process.errorString().toStdString();
}
