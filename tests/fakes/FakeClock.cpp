/*
 * Keeps virtual time as milliseconds past a start time. sleep records each request and jumps ahead
 * at once, and scheduled events wait in a time-ordered multimap until runDue reaches them.
 */
#include "tests/fakes/FakeClock.h"

FakeClock::FakeClock(QDateTime start) : m_start(std::move(start)) {}

QDateTime FakeClock::now() const
{
    return m_start.addMSecs(m_elapsedMs);
}

void FakeClock::sleep(int ms)
{
    m_sleeps.push_back(ms);
    m_elapsedMs += ms + m_lateWakeUpMs;
}

void FakeClock::at(qint64 atMs, std::function<void()> event)
{
    m_events.emplace(atMs, std::move(event));
}

void FakeClock::runDue()
{
    while (!m_events.empty() && m_events.begin()->first <= m_elapsedMs) {
        auto event = std::move(m_events.begin()->second);
        m_events.erase(m_events.begin());
        event();
    }
}
