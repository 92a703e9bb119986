// Sends the beginning and end of each condition to the desktop's notifications.
#pragma once

#include "engine/ConditionListener.h"

class DesktopNotifier;

class ConditionNotifications : public ConditionListener {
public:
    explicit ConditionNotifications(DesktopNotifier& notifier);

    void conditionBegan(const ActiveCondition& condition) override;
    void conditionEnded(const ActiveCondition& condition) override;

private:
    DesktopNotifier& m_notifier;
};
