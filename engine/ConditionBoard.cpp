// Transitions only: a condition that holds on stays silent from cycle to cycle.
#include "engine/ConditionBoard.h"

ConditionBoard::ConditionBoard(ConditionSink& sink, Report report) : m_sink(sink), m_report(std::move(report))
{
}

QString ConditionBoard::keyOf(ConditionKind kind, const QString& subject)
{
    // The newline keeps the kind number apart from the subject: kind 3 and subject "lp0" give
    // "3\nlp0". Reason is not part of this key.
    return QString::number(static_cast<int>(kind)) + QLatin1Char('\n') + subject;
}

bool ConditionBoard::holds(ConditionKind kind, const QString& subject) const
{
    return m_holding.contains(keyOf(kind, subject));
}

void ConditionBoard::begin(const Condition& condition, const QString& text)
{
    const QString key = keyOf(condition.kind, condition.subject);
    if (m_holding.contains(key))
        return;
    m_holding.insert(key);
    // The report function is optional; an empty one is skipped.
    if (m_report)
        m_report(text);
    m_sink.raise(condition);
}

void ConditionBoard::end(ConditionKind kind, const QString& subject, const QString& text)
{
    // remove returns false for a condition that does not hold, so a second end stays silent.
    if (!m_holding.remove(keyOf(kind, subject)))
        return;
    if (m_report)
        m_report(text);
    m_sink.clear(kind, subject);
}
