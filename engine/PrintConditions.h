// Conditions of single print files that need a person, as the print journal sees them begin and end.
#pragma once

#include <QString>

enum class PrintConditionKind {
    /// Printed (every copy accepted by the spooler), but deleting or archiving keeps failing.
    PrintedNotRemoved,
    /// Followed to the printer: the printer aborted a job or it was cancelled; the file is kept.
    JobNotFinished,
    /// A job handed over before a restart cannot be asked about (no scheduler); the file waits.
    JobUnresolved,
    /// The print journal cannot be written; nothing is printed meanwhile.
    JournalUnavailable,
};

struct PrintCondition {
    PrintConditionKind kind = PrintConditionKind::PrintedNotRemoved;
    /// Stable machine name: "printed-not-removed", "job-not-finished", "job-unresolved", "journal-unavailable".
    QString name;
    /// The print file's full path; for journal-unavailable the journal's.
    QString path;
    /// The print file folder's name; empty when none.
    QString folder;
    /// The printer (queue) concerned, when known.
    QString queue;
    int jobId = 0;
    /// The text reported to the report list and log when it began or ended.
    QString text;
};

/// Told exactly once when a condition begins and once when it ends, identified by kind and path.
/// The print journal reports the texts itself; a listener shows them elsewhere.
class PrintConditionListener {
public:
    virtual ~PrintConditionListener() = default;

    virtual void conditionBegan(const PrintCondition& condition) = 0;
    virtual void conditionEnded(const PrintCondition& condition) = 0;
};

/// Where nobody listens.
class NoPrintConditions : public PrintConditionListener {
public:
    void conditionBegan(const PrintCondition&) override {}
    void conditionEnded(const PrintCondition&) override {}
};
