// Keeps the conditions that hold now and tells the listeners once when each begins and once when it ends.
#pragma once

#include "engine/ConditionSink.h"

#include <vector>

class Clock;
class ConditionListener;

class ConditionMonitor : public ConditionSink {
public:
    /// Listeners hear of every beginning and end in the order given.
    ConditionMonitor(const Clock& clock, std::vector<ConditionListener*> listeners);

    void raise(const Condition& condition) override;
    void clear(ConditionKind kind, const QString& subject, const QString& reason = {}) override;
    /// For checks that see every subject of a kind at once: the conditions of this kind that hold now;
    /// every other one of this kind is over.
    void reconcile(ConditionKind kind, const std::vector<Condition>& holding);

    /// The conditions that hold, in the order they began.
    const std::vector<ActiveCondition>& active() const { return m_active; }

private:
    void end(std::vector<ActiveCondition>::iterator condition);

    const Clock& m_clock;
    std::vector<ConditionListener*> m_listeners;
    std::vector<ActiveCondition> m_active;
};
