// Reports a condition once while it lasts, so a left-alone entry does not fill the log every cycle.
#include "app/ReportedOnce.h"

#include <utility>

ReportedOnce::ReportedOnce(std::function<void(const QString&)> report) : m_report(std::move(report)) {}

void ReportedOnce::seen(const QString& text)
{
    if (!m_previousCycle.contains(text) && !m_thisCycle.contains(text))
        m_report(text);
    m_thisCycle.insert(text);
}

void ReportedOnce::cycleDone()
{
    m_previousCycle = std::exchange(m_thisCycle, {});
}
