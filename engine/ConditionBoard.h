// The print file conditions that hold now: each reported once as it begins and once as it ends.
#pragma once

#include "engine/PrintConditions.h"

#include <QHash>
#include <QString>

#include <functional>

class ConditionBoard {
public:
    using Report = std::function<void(const QString& text)>;

    /// report writes a text to the report list and log; listener hears of every begin and end.
    ConditionBoard(PrintConditionListener& listener, Report report);

    /// Reports and tells condition unless it already holds for its kind and path.
    void begin(const PrintCondition& condition);
    /// Ends the condition of kind for path, if it holds, with text as its end report.
    void end(PrintConditionKind kind, const QString& path, const QString& text);
    bool holds(PrintConditionKind kind, const QString& path) const;

    static QString nameOf(PrintConditionKind kind);

private:
    static QString keyOf(PrintConditionKind kind, const QString& path);

    PrintConditionListener& m_listener;
    Report m_report;
    QHash<QString, PrintCondition> m_holding;
};
