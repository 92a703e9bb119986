// The status file in the data directory, replaced as a whole so a reader never sees half of it.
#pragma once

#include <QByteArray>
#include <QString>

class StatusFile {
public:
    explicit StatusFile(QString path);

    /// Writes text to a temporary file beside it and renames that over the status file. False on failure.
    bool write(const QByteArray& text);
    const QString& path() const { return m_path; }

private:
    QString m_path;
};
