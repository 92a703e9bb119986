// The application registered for a MIME type, as the XDG mimeapps.list files and desktop entries say.
#pragma once

#include <QString>
#include <QStringList>

class XdgMimeApps {
public:
    /// Reads the XDG_CONFIG_HOME, XDG_CONFIG_DIRS, XDG_DATA_HOME and XDG_DATA_DIRS of the environment.
    XdgMimeApps();

    /// The desktop entry file of the default application for the type: the first installed entry of
    /// [Default Applications], then of [Added Associations], then the first entry (by directory, then
    /// name) that declares the type. Empty when there is none.
    QString desktopFileFor(const QStringList& mimeTypeAndAliases) const;

private:
    QString findDesktopFile(const QString& desktopId) const;
    QStringList listedIn(const QString& group, const QString& mimeType) const;

    QStringList m_listFiles;
    QStringList m_applicationDirs;
};
