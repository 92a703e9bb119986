// The one receiver of reports: log file, report list, status bar; and the notes of the setup tabs.
#pragma once

#include <QLocale>
#include <QString>

#include <functional>

class LogFile;
class Clock;
class MainView;
class OperationDisplay;

class ReportDisplay {
public:
    /// The locale gives the month names of the report date in the log.
    ReportDisplay(LogFile& log, const Clock& clock, QLocale locale = QLocale());

    /// The main window and its logic exist from now on; reports sent before are dropped entirely.
    /// Late-bound: the reports are wired into the kernel at start, before the window exists.
    void attachView(MainView& view, OperationDisplay& display);

    /// Code 0 appends the text as a new report line, any other code replaces the last one.
    void ReportMessage(const QString& text, int code);
    /// A line in the report list only: not logged, status bar untouched.
    void AddNote(const QString& text);

private:
    QString logText(const QString& text) const;
    void appendLine(const QString& text, bool dropFirst, bool dropLast);

    LogFile& m_log;
    const Clock& m_clock;
    QLocale m_locale;
    MainView* m_view = nullptr;
    /// Brought up to date after every report.
    OperationDisplay* m_display = nullptr;
};
