// A condition that needs a person: what is wrong, and with which file, folder or queue.
#pragma once

#include <QDateTime>
#include <QString>

enum class ConditionKind {
    BaseDirectoryGone, ///< subject: the base directory
    FolderUnreadable,  ///< subject: the print file folder
    FileNotPrinted,    ///< subject: the file's path; not complete or failing for longer than allowed
    QueueStopped,      ///< subject: the queue
    QueueRejecting,    ///< subject: the queue
    PrinterProblem,    ///< subject: the queue; reason: the printer's state reason (offline, media-empty, ...)
    QueueUnreachable,  ///< subject: the queue; the spooler gives no state for it
    RemovalFailing,    ///< subject: the file's path; printed, but not deleted or archived
    JobNotCompleted,   ///< subject: the file's path; the printer aborted or someone cancelled its job
    JobUnresolved,     ///< subject: the file's path; handed over before a restart, CUPS cannot say what became of it
    JournalUnavailable, ///< no subject: the print journal cannot be written, so nothing is printed
};

struct Condition {
    ConditionKind kind = ConditionKind::BaseDirectoryGone;
    QString subject;
    /// Only where one subject can have several problems of one kind (a printer's state reasons).
    QString reason;
    /// What was seen when it began (an error text); not part of its identity.
    QString detail;

    /// Kind, subject and reason name one condition.
    bool sameAs(const Condition& other) const
    {
        return kind == other.kind && subject == other.subject && reason == other.reason;
    }
};

/// A condition that holds now, since when.
struct ActiveCondition {
    Condition condition;
    QDateTime since;
};
