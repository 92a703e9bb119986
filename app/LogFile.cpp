// The log file: opened for every line, shortened through a scratch copy of its newer half.
#include "app/LogFile.h"

#include "platform/Clock.h"

#include <QDateTime>

#include <filesystem>
#include <system_error>

namespace {
constexpr qint64 copyBlockBytes = 1024;

std::filesystem::path nativePath(const QString& path)
{
    return std::filesystem::path(QFile::encodeName(path).toStdString());
}
} // namespace

LogFile::LogFile(QString logPath, const Clock& clock) : m_clock(clock), m_file(std::move(logPath)) {}

LogFile::~LogFile()
{
    Close();
}

void LogFile::Open()
{
    if (!m_file.open(QIODevice::ReadWrite | QIODevice::Append))
        return;
    m_size = static_cast<qint32>(m_file.size());
}

void LogFile::Close()
{
    if (m_file.isOpen())
        m_file.close();
}

void LogFile::AddLine(const QString& text)
{
    bool openedHere = false;
    if (!isOpen()) {
        Open();
        openedHere = true;
    }
    if (!isOpen())
        return;

    QByteArray line;
    if (!text.isEmpty())
        line = (m_clock.now().toString(QStringLiteral("MM.dd. HH:mm ")) + text).toUtf8();
    const auto lineLength = static_cast<qint32>(line.size());

    if (m_maxSize != 0)
        m_size += lineLength;
    if (m_maxSize != 0 && m_size >= m_maxSize) {
        shorten();
        Open();
        m_size += lineLength;
    }

    // Line ends on disk are CR LF, also for a line feed inside the text.
    line.replace("\n", "\r\n");
    line.append("\r\n");
    m_file.write(line);

    if (openedHere)
        Close();
}

void LogFile::shorten()
{
    Close();
    QFile source(m_file.fileName());
    if (!source.open(QIODevice::ReadOnly))
        return;
    QFile target{QString(tempFileName)};
    if (!target.open(QIODevice::ReadWrite | QIODevice::Truncate))
        return;

    source.seek(m_maxSize / 2);
    char block[copyBlockBytes];
    qint64 read = 0;
    bool written = true;
    while (written && (read = source.read(block, copyBlockBytes)) > 0)
        written = target.write(block, read) == read;
    const bool copied = written && read == 0 && target.flush();
    target.close();
    source.close();

    // The shortened copy replaces the log in one step, so a failure leaves the full log in place
    // rather than no log at all.
    if (!copied)
        return;
    std::error_code ignored;
    std::filesystem::rename(nativePath(target.fileName()), nativePath(m_file.fileName()), ignored);
}
