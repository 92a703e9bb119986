// mimeapps.list lookup in the XDG order, falling back to the desktop entries that declare the type.
#include "platform/linux/XdgMimeApps.h"

#include "platform/linux/DesktopEntry.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>

namespace {

QString envDir(const char* name, const QString& fallback)
{
    const QString value = qEnvironmentVariable(name);
    return value.isEmpty() ? fallback : value;
}

QStringList envDirs(const char* name, const QString& fallback)
{
    return envDir(name, fallback).split(u':', Qt::SkipEmptyParts);
}

} // namespace

XdgMimeApps::XdgMimeApps()
{
    const QString home = QDir::homePath();
    const QString configHome = envDir("XDG_CONFIG_HOME", home + QStringLiteral("/.config"));
    const QString dataHome = envDir("XDG_DATA_HOME", home + QStringLiteral("/.local/share"));
    const QStringList configDirs = envDirs("XDG_CONFIG_DIRS", QStringLiteral("/etc/xdg"));
    const QStringList dataDirs = envDirs("XDG_DATA_DIRS", QStringLiteral("/usr/local/share:/usr/share"));

    m_listFiles.append(configHome + QStringLiteral("/mimeapps.list"));
    for (const QString& dir : configDirs)
        m_listFiles.append(dir + QStringLiteral("/mimeapps.list"));
    m_applicationDirs.append(dataHome + QStringLiteral("/applications"));
    for (const QString& dir : dataDirs)
        m_applicationDirs.append(dir + QStringLiteral("/applications"));
    for (const QString& dir : std::as_const(m_applicationDirs))
        m_listFiles.append(dir + QStringLiteral("/mimeapps.list"));
}

QString XdgMimeApps::desktopFileFor(const QStringList& mimeTypeAndAliases) const
{
    for (const QString& group : {QStringLiteral("Default Applications"), QStringLiteral("Added Associations")}) {
        for (const QString& mimeType : mimeTypeAndAliases) {
            for (const QString& id : listedIn(group, mimeType)) {
                if (const QString file = findDesktopFile(id); !file.isEmpty())
                    return file;
            }
        }
    }
    for (const QString& dir : m_applicationDirs) {
        const QStringList names = QDir(dir).entryList({QStringLiteral("*.desktop")}, QDir::Files, QDir::Name);
        for (const QString& name : names) {
            const QString path = dir + u'/' + name;
            const DesktopEntry entry = DesktopEntry::load(path);
            if (!entry.isValid() || entry.hidden())
                continue;
            for (const QString& mimeType : mimeTypeAndAliases) {
                if (entry.mimeTypes().contains(mimeType))
                    return path;
            }
        }
    }
    return {};
}

QString XdgMimeApps::findDesktopFile(const QString& desktopId) const
{
    if (desktopId.contains(u'/') || !desktopId.endsWith(QStringLiteral(".desktop")))
        return {};
    for (const QString& dir : m_applicationDirs) {
        const QString path = dir + u'/' + desktopId;
        if (QFileInfo(path).isFile())
            return path;
    }
    return {};
}

// The desktop ids a group of every mimeapps.list gives for the type, in file order.
QStringList XdgMimeApps::listedIn(const QString& group, const QString& mimeType) const
{
    QStringList ids;
    const QString header = u'[' + group + u']';
    for (const QString& listFile : m_listFiles) {
        QFile file(listFile);
        if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
            continue;
        QTextStream in(&file);
        bool inGroup = false;
        while (!in.atEnd()) {
            const QString line = in.readLine().trimmed();
            if (line.startsWith(u'[')) {
                inGroup = line == header;
                continue;
            }
            const qsizetype eq = line.indexOf(u'=');
            if (inGroup && eq > 0 && line.left(eq).trimmed() == mimeType)
                ids.append(line.mid(eq + 1).split(u';', Qt::SkipEmptyParts));
        }
    }
    return ids;
}
