// Condition notifications: the summary says begun or ended, the body what and with which subject.
#include "app/ConditionNotifications.h"

#include "engine/HealthConditionText.h"
#include "platform/DesktopNotifier.h"

ConditionNotifications::ConditionNotifications(DesktopNotifier& notifier) : m_notifier(notifier) {}

void ConditionNotifications::conditionBegan(const ActiveCondition& condition)
{
    QString body = conditionDescription(condition.condition);
    if (!condition.condition.detail.isEmpty())
        body += QStringLiteral("\n") + condition.condition.detail;
    m_notifier.notify(QStringLiteral("Trelvo: problem"), body);
}

void ConditionNotifications::conditionEnded(const ActiveCondition& condition)
{
    m_notifier.notify(QStringLiteral("Trelvo: problem ended"), conditionDescription(condition.condition));
}
