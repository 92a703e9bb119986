// Puts the beginning and end of each condition into the reports (log file, report list, status bar).
#pragma once

#include "engine/ConditionListener.h"

#include <functional>

class ConditionReports : public ConditionListener {
public:
    explicit ConditionReports(std::function<void(const QString& text)> report);

    void conditionBegan(const ActiveCondition& condition) override;
    void conditionEnded(const ActiveCondition& condition) override;

private:
    std::function<void(const QString&)> m_report;
};
