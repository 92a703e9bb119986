// The words for a condition: in the log and window, in notifications, in the status file.
#pragma once

#include "engine/HealthCondition.h"

#include <QString>

/// What is wrong, the same words at its beginning and its end, e.g. "queue Office stopped".
QString conditionDescription(const Condition& condition);
/// The report line when it begins, with what was seen then.
QString conditionBeganText(const Condition& condition);
/// The report line when it ends.
QString conditionEndedText(const Condition& condition);
/// One lower-case word per kind for machines (status file labels, the alert command's environment).
QString conditionKindName(ConditionKind kind);
