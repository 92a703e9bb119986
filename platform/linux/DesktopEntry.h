// A desktop entry file (.desktop): what its Exec line starts, and with which arguments.
#pragma once

#include <QString>
#include <QStringList>

class DesktopEntry {
public:
    /// Reads the [Desktop Entry] group; invalid when the file has no Exec line.
    static DesktopEntry load(const QString& path);

    bool isValid() const { return !m_exec.isEmpty(); }
    /// The Exec line split into arguments, quoting removed, field codes still in place.
    const QStringList& exec() const { return m_exec; }
    /// MIME types it declares it can open.
    const QStringList& mimeTypes() const { return m_mimeTypes; }
    bool hidden() const { return m_hidden; }
    /// The command that opens the file: the file replaces %f/%F/%u/%U (appended when there is none);
    /// the other field codes are dropped.
    QStringList commandFor(const QString& file) const;

    /// Splits an Exec value as the desktop entry format quotes it.
    static QStringList splitExec(const QString& value);

private:
    QStringList m_exec;
    QStringList m_mimeTypes;
    bool m_hidden = false;
};
