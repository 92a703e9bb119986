// The one receiver of reports: log file, report list, status bar; and the notes of the setup tabs.
#pragma once

#include <QLocale>
#include <QString>

#include <functional>

class LogFile;
class Clock;
class MainView;

class ReportDisplay {
public:
    /// The locale gives the month names of the report date in the log.
    ReportDisplay(LogFile& log, const Clock& clock, QLocale locale = QLocale());

    /// The main window exists from now on; reports sent before are dropped entirely.
    void attachView(MainView& view);

    /// Code 0 appends the text as a new report line, any other code replaces the last one.
    void ReportMessage(const QString& text, int code);
    /// A line in the report list only: not logged, status bar untouched.
    void AddNote(const QString& text);

    /// Brings the start/stop button, state panel and tab captions up to date after every report.
    std::function<void()> showOperationState;

private:
    QString logText(const QString& text) const;
    void appendLine(const QString& text, bool dropFirst, bool dropLast);

    LogFile& m_log;
    const Clock& m_clock;
    QLocale m_locale;
    MainView* m_view = nullptr;
};
