// Condition reports: one line when it begins, one when it ends.
#include "app/ConditionReports.h"

#include "engine/HealthConditionText.h"

ConditionReports::ConditionReports(std::function<void(const QString&)> report) : m_report(std::move(report)) {}

void ConditionReports::conditionBegan(const ActiveCondition& condition)
{
    m_report(conditionBeganText(condition.condition));
}

void ConditionReports::conditionEnded(const ActiveCondition& condition)
{
    m_report(conditionEndedText(condition.condition));
}
