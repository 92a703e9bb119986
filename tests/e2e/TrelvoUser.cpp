// The real program started as one user starts it, with nothing of the machine's own user in reach.
#include "tests/e2e/TrelvoUser.h"

#include <QDir>
#include <QFile>
#include <QProcess>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

const QString program = QStringLiteral(TRELVO_BINARY_DIR "/app/trelvo");

} // namespace

TrelvoUser::TrelvoUser(std::initializer_list<const char*> moreDirectories)
{
    for (const char* sub : {"home", "config", "runtime", "start"})
        QDir(m_root.path()).mkpath(QString::fromLatin1(sub));
    for (const char* sub : moreDirectories)
        QDir(m_root.path()).mkpath(QString::fromLatin1(sub));
    QFile::setPermissions(path(u"runtime"_s), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

QString TrelvoUser::path(const QString& sub) const
{
    return QDir(m_root.path()).filePath(sub);
}

QString TrelvoUser::settingsFile() const
{
    return path(u"config/Morvantis/Trelvo.conf"_s);
}

QString TrelvoUser::startDirectory() const
{
    return path(u"start"_s) + u'/';
}

QProcessEnvironment TrelvoUser::environment(const QString& display) const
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

void TrelvoUser::start(QProcess& process, const QString& display) const
{
    start(process, environment(display));
}

void TrelvoUser::start(QProcess& process, const QProcessEnvironment& environment) const
{
    process.setProcessEnvironment(environment);
    process.setWorkingDirectory(path(u"start"_s));
    process.start(program, {});
    ASSERT_TRUE(process.waitForStarted(5000)) << process.errorString().toStdString();
}
