#include "tests/x11/XdgScratchDesktop.h"

#include <QDir>
#include <QFile>

XdgScratchDesktop::XdgScratchDesktop()
{
    QDir().mkpath(path(QStringLiteral("data/applications")));
    QDir().mkpath(path(QStringLiteral("config")));
    QDir().mkpath(path(QStringLiteral("runtime")));
    QFile::setPermissions(path(QStringLiteral("runtime")), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    setEnv("XDG_CONFIG_HOME", path(QStringLiteral("config")).toUtf8());
    setEnv("XDG_DATA_HOME", path(QStringLiteral("data")).toUtf8());
    setEnv("XDG_DATA_DIRS", "/usr/share");
    setEnv("XDG_CONFIG_DIRS", path(QStringLiteral("etc")).toUtf8());
    setEnv("XDG_RUNTIME_DIR", path(QStringLiteral("runtime")).toUtf8());
}

XdgScratchDesktop::~XdgScratchDesktop()
{
    for (const auto& [name, value] : m_saved)
        value.isNull() ? qunsetenv(name) : qputenv(name, value);
}

void XdgScratchDesktop::setEnv(const char* name, const QByteArray& value)
{
    m_saved.append({name, qgetenv(name)});
    qputenv(name, value);
}

void XdgScratchDesktop::registerDefault(const QString& mimeType, const QString& exec)
{
    const QString id = QStringLiteral("scratch-") + QString(mimeType).replace(u'/', u'-') + QStringLiteral(".desktop");
    QFile entry(path(QStringLiteral("data/applications/") + id));
    if (entry.open(QIODevice::WriteOnly))
        entry.write("[Desktop Entry]\nType=Application\nName=Scratch\nExec=" + exec.toUtf8() + "\nMimeType=" +
                    mimeType.toUtf8() + ";\n");
    QFile list(path(QStringLiteral("config/mimeapps.list")));
    if (list.open(QIODevice::Append))
        list.write("[Default Applications]\n" + mimeType.toUtf8() + '=' + id.toUtf8() + ";\n");
}
