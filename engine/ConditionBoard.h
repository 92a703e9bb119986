// The print job's conditions of single files: its own line in the report list and log as each begins
// and ends, and the condition monitor told of it; each only once.
#pragma once

#include "engine/ConditionSink.h"

#include <QSet>
#include <QString>

#include <functional>

class ConditionBoard {
public:
    using Report = std::function<void(const QString& text)>;

    /// report writes a text to the report list and log; the sink hears of every begin and end.
    ConditionBoard(ConditionSink& sink, Report report);

    /// Reports text and raises condition unless it already holds.
    void begin(const Condition& condition, const QString& text);
    /// Ends the condition of kind for subject, if it holds, with text as its end report.
    void end(ConditionKind kind, const QString& subject, const QString& text);
    bool holds(ConditionKind kind, const QString& subject) const;

private:
    static QString keyOf(ConditionKind kind, const QString& subject);

    ConditionSink& m_sink;
    Report m_report;
    QSet<QString> m_holding;
};
