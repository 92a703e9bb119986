// Starts the operator's alert command when a condition begins or ends, the condition in its environment.
#pragma once

#include "engine/ConditionListener.h"

#include <functional>

class HealthSettings;
class ProgramStarter;

class AlertCommand : public ConditionListener {
public:
    /// report receives a line when the command cannot be started.
    AlertCommand(const HealthSettings& settings, ProgramStarter& starter,
                 std::function<void(const QString& text)> report);

    void conditionBegan(const ActiveCondition& condition) override { run(condition, true); }
    void conditionEnded(const ActiveCondition& condition) override { run(condition, false); }

private:
    void run(const ActiveCondition& condition, bool began);

    const HealthSettings& m_settings;
    ProgramStarter& m_starter;
    std::function<void(const QString&)> m_report;
};
