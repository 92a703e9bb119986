// Where the parts that notice a condition say that it holds or is over.
#pragma once

#include "engine/HealthCondition.h"

class ConditionSink {
public:
    virtual ~ConditionSink() = default;

    /// The condition holds now. Saying so again while it lasts changes nothing.
    virtual void raise(const Condition& condition) = 0;
    /// The condition is over; nothing happens when it did not hold.
    virtual void clear(ConditionKind kind, const QString& subject, const QString& reason = {}) = 0;
};
