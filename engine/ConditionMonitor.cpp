// Beginning and end of each condition, once each, keyed by kind, subject and reason.
#include "engine/ConditionMonitor.h"

#include "engine/ConditionListener.h"
#include "platform/Clock.h"

#include <algorithm>

ConditionMonitor::ConditionMonitor(const Clock& clock, std::vector<ConditionListener*> listeners)
    : m_clock(clock), m_listeners(std::move(listeners))
{
}

void ConditionMonitor::raise(const Condition& condition)
{
    // Matched by sameAs, which ignores detail: raising again with a new detail keeps the first
    // entry and its start time.
    const auto holding = std::find_if(m_active.begin(), m_active.end(), [&](const ActiveCondition& active) {
        return active.condition.sameAs(condition);
    });
    if (holding != m_active.end())
        return;
    // since is stamped only here, at the first raise.
    m_active.push_back({condition, m_clock.now()});
    // A copy: a listener may raise or clear conditions itself.
    const ActiveCondition began = m_active.back();
    for (ConditionListener* listener : m_listeners)
        listener->conditionBegan(began);
}

void ConditionMonitor::clear(ConditionKind kind, const QString& subject, const QString& reason)
{
    // A probe built only for matching; its empty detail plays no part in sameAs.
    const Condition over{kind, subject, reason, {}};
    const auto holding = std::find_if(m_active.begin(), m_active.end(), [&](const ActiveCondition& active) {
        return active.condition.sameAs(over);
    });
    if (holding != m_active.end())
        end(holding);
}

void ConditionMonitor::reconcile(ConditionKind kind, const std::vector<Condition>& holding)
{
    // Ended conditions are collected first and cleared afterwards, because clearing erases entries
    // from m_active while it is being iterated.
    std::vector<Condition> over;
    for (const ActiveCondition& active : m_active) {
        const bool stillHolds = std::any_of(holding.begin(), holding.end(), [&](const Condition& condition) {
            return condition.sameAs(active.condition);
        });
        // Conditions of other kinds are left untouched.
        if (active.condition.kind == kind && !stillHolds)
            over.push_back(active.condition);
    }
    for (const Condition& condition : over)
        clear(condition.kind, condition.subject, condition.reason);
    // raise ignores conditions that already hold. Example: active A and B, holding B and C: A
    // ends, B stays silent, C begins.
    for (const Condition& condition : holding)
        raise(condition);
}

void ConditionMonitor::end(std::vector<ActiveCondition>::iterator condition)
{
    // Copied before the erase, which invalidates the iterator and the element it points to.
    const ActiveCondition ended = *condition;
    m_active.erase(condition);
    for (ConditionListener* listener : m_listeners)
        listener->conditionEnded(ended);
}
