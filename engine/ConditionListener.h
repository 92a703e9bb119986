// What hears of a condition when it begins and when it ends (the log, the window, notifications, ...).
#pragma once

#include "engine/HealthCondition.h"

class ConditionListener {
public:
    virtual ~ConditionListener() = default;

    virtual void conditionBegan(const ActiveCondition& condition) = 0;
    virtual void conditionEnded(const ActiveCondition& condition) = 0;
};
