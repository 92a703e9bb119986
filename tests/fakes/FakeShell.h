// Shell with registered applications per file, recording every start it is asked for.
#pragma once

#include "platform/Shell.h"

#include <QMap>

#include <functional>
#include <vector>

class FakeShell : public Shell {
public:
    struct Execution {
        QString verb;
        QString file;
        Show show;
        /// The printer a "printto" named.
        QString printer;
    };

    QString findExecutable(const QString& file) const override;
    int execute(const QString& verb, const QString& file, Show show) override;
    bool canPrintTo(const QString&) const override { return m_canPrintTo; }
    /// Recorded as the verb "printto".
    int printTo(const QString& file, const QString& printer, Show show) override;
    /// The application takes the printer on its command line.
    void setCanPrintTo(bool can) { m_canPrintTo = can; }

    /// The application registered for every file (empty: none).
    void registerApplication(const QString& executable) { m_executable = executable; }
    /// The result execute gives for a verb (default: started).
    void setResult(const QString& verb, int result) { m_results[verb] = result; }
    const std::vector<Execution>& executions() const { return m_executions; }
    /// Runs for every successful execute, e.g. to let the application's process or window appear.
    std::function<void(const Execution&)> onExecute;

private:
    int execute(const QString& verb, const QString& file, Show show, const QString& printer);

    QString m_executable;
    bool m_canPrintTo = false;
    QMap<QString, int> m_results;
    std::vector<Execution> m_executions;
};
