// Conditions of single entries that are reported when they begin, not again every cycle.
#pragma once

#include <QSet>
#include <QString>

#include <functional>

class ReportedOnce {
public:
    explicit ReportedOnce(std::function<void(const QString&)> report);

    /// Reports text unless the same text was reported in the previous cycle and is still true.
    void seen(const QString& text);
    /// Ends a cycle: what was not seen in it has ended and is reported again when it comes back.
    void cycleDone();

private:
    std::function<void(const QString&)> m_report;
    QSet<QString> m_previousCycle;
    QSet<QString> m_thisCycle;
};
