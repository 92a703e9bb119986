// Queue states set by the test; a queue without one gives none, like a spooler that does not answer.
#pragma once

#include "platform/QueueStates.h"

#include <QMap>

class FakeQueueStates : public QueueStates {
public:
    std::optional<QueueState> stateOf(const QString& queue) const override
    {
        ++m_asked[queue];
        if (!m_states.contains(queue))
            return std::nullopt;
        return m_states.value(queue);
    }

    void set(const QString& queue, const QueueState& state) { m_states[queue] = state; }
    void remove(const QString& queue) { m_states.remove(queue); }
    /// How often each queue was asked.
    int asked(const QString& queue) const { return m_asked.value(queue); }

private:
    QMap<QString, QueueState> m_states;
    mutable QMap<QString, int> m_asked;
};
