// Reports go to the log (with the date and time the operator asked for), the list and the status bar.
#include "app/ReportDisplay.h"

#include "app/LogFile.h"
#include "core/OperationDisplay.h"
#include "platform/Clock.h"
#include "platform/MainView.h"

#include <QDateTime>

namespace {
// A report is added after dropping the oldest line when the list holds more than this many lines.
constexpr int reportLinesKept = 30;
// A note is added after dropping the oldest line when the list holds at least this many lines.
constexpr int noteLinesKept = 20;
} // namespace

ReportDisplay::ReportDisplay(LogFile& log, const Clock& clock, QLocale locale)
    : m_log(log), m_clock(clock), m_locale(std::move(locale))
{
}

void ReportDisplay::attachView(MainView& view, OperationDisplay& display)
{
    m_view = &view;
    m_display = &display;
}

void ReportDisplay::ReportMessage(const QString& text, int code)
{
    if (!m_view)
        return;
    if (!text.isEmpty())
        m_log.AddLine(logText(text));

    const int lines = static_cast<int>(m_view->items(Control::ReportList).size());
    appendLine(text, code == 0 && lines > reportLinesKept, code != 0);
    m_view->setText(Control::StatusBar, text);

    m_display->ShowOperationState();
}

void ReportDisplay::AddNote(const QString& text)
{
    if (!m_view)
        return;
    const int lines = static_cast<int>(m_view->items(Control::ReportList).size());
    appendLine(text, lines >= noteLinesKept, false);
}

QString ReportDisplay::logText(const QString& text) const
{
    const QDateTime now = m_clock.now();
    QString result;
    if (m_view->isChecked(Control::LogDate))
        result += m_locale.toString(now.date(), QStringLiteral("MMM.dd.yyyy "));
    if (m_view->isChecked(Control::LogTime))
        result += now.time().toString(QStringLiteral("HH:mm "));
    return result + text;
}

void ReportDisplay::appendLine(const QString& text, bool dropFirst, bool dropLast)
{
    QStringList lines = m_view->items(Control::ReportList);
    if (dropFirst && !lines.isEmpty())
        lines.removeFirst();
    if (dropLast && !lines.isEmpty())
        lines.removeLast();
    // A text with line feeds shows as several lines, and each counts against the limits.
    QString shown = text;
    shown.remove(QLatin1Char('\r'));
    lines += shown.split(QLatin1Char('\n'));
    m_view->setItems(Control::ReportList, lines);
}
