// The log file: one time-stamped line per report, shortened from the front at a size limit.
#pragma once

#include <QFile>
#include <QString>

class Clock;

class LogFile {
public:
    /// Name of the scratch file of the shortening, relative to the working directory of the moment.
    static constexpr QLatin1StringView tempFileName{"Logfile.tmp"};

    /// Does not touch the file. The path is kept whole, however long.
    LogFile(QString logPath, const Clock& clock);
    ~LogFile();
    LogFile(const LogFile&) = delete;
    LogFile& operator=(const LogFile&) = delete;

    /// Opens the file for appending, creating it when missing; size becomes its length.
    void Open();
    void Close();
    /// Appends "mm.dd. hh:nn " + text + CR LF, shortening the file first when the limit is reached.
    /// A line that cannot be written is lost without notice.
    void AddLine(const QString& text);

    /// Size limit in bytes; 0 means none.
    qint32 maxSize() const { return m_maxSize; }
    void setMaxSize(qint32 bytes) { m_maxSize = bytes; }
    /// Bytes counted for the file: its length when opened plus the lines added since (line ends not counted).
    qint32 size() const { return m_size; }
    bool isOpen() const { return m_file.isOpen(); }
    QString logPath() const { return m_file.fileName(); }

private:
    void shorten();

    const Clock& m_clock;
    QFile m_file;
    qint32 m_maxSize = 64000;
    qint32 m_size = 0;
};
