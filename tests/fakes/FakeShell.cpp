/*
 * Answers shell requests from state set by the test: every execute is recorded and returns the
 * result configured for its verb or started, and printTo goes through execute under the verb
 * printto.
 */
#include "tests/fakes/FakeShell.h"

QString FakeShell::findExecutable(const QString&) const
{
    return m_executable;
}

int FakeShell::printTo(const QString& file, const QString& printer, Show show)
{
    // Without printto support nothing is recorded and noAssociation is returned.
    if (!m_canPrintTo)
        return noAssociation;
    return execute(QStringLiteral("printto"), file, show, printer);
}

int FakeShell::execute(const QString& verb, const QString& file, Show show)
{
    return execute(verb, file, show, QString());
}

int FakeShell::execute(const QString& verb, const QString& file, Show show, const QString& printer)
{
    m_executions.push_back({verb, file, show, printer});
    const int result = m_results.value(verb, started);
    // onExecute runs only when the result lies above failureLimit, that is, when the start counts
    // as successful.
    if (result > failureLimit && onExecute)
        onExecute(m_executions.back());
    return result;
}
