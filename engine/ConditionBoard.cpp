// Transitions only: a condition that holds on stays silent from cycle to cycle.
#include "engine/ConditionBoard.h"

ConditionBoard::ConditionBoard(PrintConditionListener& listener, Report report)
    : m_listener(listener), m_report(std::move(report))
{
}

QString ConditionBoard::nameOf(PrintConditionKind kind)
{
    switch (kind) {
    case PrintConditionKind::PrintedNotRemoved:
        return QStringLiteral("printed-not-removed");
    case PrintConditionKind::JobNotFinished:
        return QStringLiteral("job-not-finished");
    case PrintConditionKind::JobUnresolved:
        return QStringLiteral("job-unresolved");
    case PrintConditionKind::JournalUnavailable:
        return QStringLiteral("journal-unavailable");
    }
    return {};
}

QString ConditionBoard::keyOf(PrintConditionKind kind, const QString& path)
{
    return nameOf(kind) + QLatin1Char('\n') + path;
}

bool ConditionBoard::holds(PrintConditionKind kind, const QString& path) const
{
    return m_holding.contains(keyOf(kind, path));
}

void ConditionBoard::begin(const PrintCondition& condition)
{
    const QString key = keyOf(condition.kind, condition.path);
    if (m_holding.contains(key))
        return;
    PrintCondition named = condition;
    named.name = nameOf(condition.kind);
    m_holding.insert(key, named);
    if (m_report)
        m_report(named.text);
    m_listener.conditionBegan(named);
}

void ConditionBoard::end(PrintConditionKind kind, const QString& path, const QString& text)
{
    const auto held = m_holding.constFind(keyOf(kind, path));
    if (held == m_holding.cend())
        return;
    PrintCondition ended = *held;
    m_holding.erase(held);
    ended.text = text;
    if (m_report)
        m_report(text);
    m_listener.conditionEnded(ended);
}
