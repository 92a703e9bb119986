// Condition sink that keeps what was raised and cleared, in order.
#pragma once

#include "engine/ConditionSink.h"

#include <vector>

// Raises and clears are kept in two separate lists, so tests can check each in its own order.
class FakeConditionSink : public ConditionSink {
public:
    void raise(const Condition& condition) override { m_raised.push_back(condition); }
    void clear(ConditionKind kind, const QString& subject, const QString& reason = {}) override
    {
        // A clear is stored as a Condition carrying kind, subject and reason, with its remaining
        // field default-constructed.
        m_cleared.push_back({kind, subject, reason, {}});
    }

    const std::vector<Condition>& raised() const { return m_raised; }
    const std::vector<Condition>& cleared() const { return m_cleared; }

private:
    std::vector<Condition> m_raised;
    std::vector<Condition> m_cleared;
};
