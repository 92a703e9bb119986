// Port: the durable print journal: per print file, the spooler jobs it was handed over as and its removal.
#pragma once

#include "platform/FileIdentity.h"
#include "platform/WriteDurability.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

/// Where a print file stands.
enum class JournalState {
    /// Copies are being handed over; acceptedJobs holds those the spooler accepted.
    Printing,
    /// Every copy was accepted; the file waits for its removal (or, followed, for the printer).
    Printed,
    /// Followed to the printer, and the printer aborted or someone cancelled a job: file kept.
    JobFailed,
    /// Deleted or archived; kept a while, then forgotten.
    Removed,
};

struct JournalEntry {
    qint64 id = 0;
    FileIdentity file;
    QString printer;
    /// The title the jobs carry in the queue.
    QString title;
    qint32 copies = 1;
    /// One spooler job id per accepted copy (0 where the way of printing names none).
    QList<int> acceptedJobs;
    /// A copy is being handed over since this time (UTC); invalid when none is.
    QDateTime handingOverSince;
    /// The job of the copy being handed over, once the spooler named it; 0 before.
    int pendingJobId = 0;
    JournalState state = JournalState::Printing;
    /// Removed only once the printer finished every job.
    bool followJob = false;
    /// Last change (UTC); removed entries age out by it.
    QDateTime changedAt;

    bool handingOver() const { return handingOverSince.isValid(); }
    int copiesLeft() const { return copies - static_cast<int>(acceptedJobs.size()); }
};

class PrintJournal {
public:
    virtual ~PrintJournal() = default;

    /// The newest entry for path that is not Removed.
    virtual std::optional<JournalEntry> find(const QString& path) = 0;
    /// Writes the entry, synced or not as durability says; a new entry (id 0) gets its id. A synced
    /// save makes every earlier one durable too. False when it could not be written: nothing may be
    /// handed over then.
    virtual bool save(JournalEntry& entry, WriteDurability durability) = 0;
    /// Every entry that is not Removed, oldest first.
    virtual QList<JournalEntry> unfinished() = 0;
    /// Forgets Removed entries last changed before the given time (UTC); how many.
    virtual int forgetRemovedBefore(const QDateTime& time) = 0;
    /// Why the journal cannot be used; empty while it can.
    virtual QString problem() const = 0;
};
