// Errors and problems stand out by level; everything else is information.
#include "app/LevelledReports.h"

namespace {
int priorityOf(const QString& level)
{
    // Syslog priorities: 3 is error, 4 warning, 6 informational.
    if (level == QLatin1StringView("error"))
        return 3;
    if (level == QLatin1StringView("warning"))
        return 4;
    return 6;
}
} // namespace

LevelledReports::LevelledReports(std::FILE* stream, bool journalPrefix)
    : m_stream(stream), m_journalPrefix(journalPrefix)
{
}

QString LevelledReports::levelOf(const QString& text)
{
    // Errors are tested first, so "Couldn't print, not yet complete" is an error, not a warning.
    if (text.contains(QLatin1StringView("ERROR"), Qt::CaseInsensitive) ||
        text.startsWith(QLatin1StringView("Couldn't")))
        return QStringLiteral("error");
    if (text.startsWith(QLatin1StringView("PROBLEM:")) || text.contains(QLatin1StringView("not yet")))
        return QStringLiteral("warning");
    return QStringLiteral("info");
}

void LevelledReports::write(const QString& text)
{
    if (text.isEmpty())
        return;
    const QString level = levelOf(text);
    QString flat = text;
    // Carriage returns and line feeds become spaces so a multi-line report stays one journal
    // entry.
    flat.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    QString line = level + QStringLiteral(": ") + flat + QLatin1Char('\n');
    if (m_journalPrefix)
        line.prepend(QStringLiteral("<%1>").arg(priorityOf(level)));
    std::fputs(line.toUtf8().constData(), m_stream);
    // Flushed per line so each report reaches the reader at once, not when a buffer fills.
    std::fflush(m_stream);
}
