// Hears conditions begin and end and keeps each event as a line ("began ..." / "ended ...").
#pragma once

#include "engine/ConditionListener.h"
#include "engine/HealthConditionText.h"

#include <QStringList>

class RecordingConditionListener : public ConditionListener {
public:
    void conditionBegan(const ActiveCondition& condition) override
    {
        m_events << QStringLiteral("began ") + conditionDescription(condition.condition);
    }
    void conditionEnded(const ActiveCondition& condition) override
    {
        m_events << QStringLiteral("ended ") + conditionDescription(condition.condition);
    }

    const QStringList& events() const { return m_events; }
    void forget() { m_events.clear(); }

private:
    QStringList m_events;
};
