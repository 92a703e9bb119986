// A scratch XDG desktop for one test: its own applications, default applications and runtime directory.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QTemporaryDir>

#include <utility>

class XdgScratchDesktop {
public:
    /// Points XDG_CONFIG_HOME, XDG_DATA_HOME, XDG_DATA_DIRS (the system's share last, for the MIME
    /// database) and XDG_RUNTIME_DIR into a temporary directory; restored when it ends.
    XdgScratchDesktop();
    ~XdgScratchDesktop();

    bool isValid() const { return m_root.isValid(); }
    QString path(const QString& relative) const { return m_root.filePath(relative); }
    /// Installs a desktop entry running exec and makes it the default application for the MIME type.
    void registerDefault(const QString& mimeType, const QString& exec);

private:
    void setEnv(const char* name, const QByteArray& value);

    QTemporaryDir m_root;
    QList<std::pair<const char*, QByteArray>> m_saved;
};
