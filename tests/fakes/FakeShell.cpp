#include "tests/fakes/FakeShell.h"

QString FakeShell::findExecutable(const QString&) const
{
    return m_executable;
}

int FakeShell::execute(const QString& verb, const QString& file, Show show)
{
    m_executions.push_back({verb, file, show});
    const int result = m_results.value(verb, started);
    if (result > failureLimit && onExecute)
        onExecute(m_executions.back());
    return result;
}
