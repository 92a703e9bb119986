// Virtual time: sleeps advance it at once, and scheduled events fire when a pump reaches them.
#pragma once

#include "platform/Clock.h"

#include <functional>
#include <map>
#include <vector>

class FakeClock : public Clock {
public:
    explicit FakeClock(QDateTime start = QDateTime(QDate(2013, 3, 14), QTime(9, 5)));

    QDateTime now() const override;
    qint64 monotonicMs() const override { return m_elapsedMs; }
    void sleep(int ms) override;

    void advance(qint64 ms) { m_elapsedMs += ms; }
    /// From now on every sleep lasts this much longer than asked, as on a busy machine.
    void setLateWakeUp(int ms) { m_lateWakeUpMs = ms; }
    /// Runs event at the first pump at or after virtual time atMs.
    void at(qint64 atMs, std::function<void()> event);
    /// Runs the events whose time has come, in time order.
    void runDue();

    /// Every plain sleep requested, in order.
    const std::vector<int>& sleeps() const { return m_sleeps; }

private:
    QDateTime m_start;
    qint64 m_elapsedMs = 0;
    int m_lateWakeUpMs = 0;
    std::vector<int> m_sleeps;
    std::multimap<qint64, std::function<void()>> m_events;
};
