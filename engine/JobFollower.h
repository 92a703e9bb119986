// Following a printed file's jobs to the printer: finished, still on their way, or failed there.
#pragma once

#include "platform/PrintJournal.h"

class Spooler;

class JobFollower {
public:
    enum class Outcome {
        /// The printer finished every job: the file may go.
        Finished,
        /// Some job is still queued or printing (or the spooler cannot be asked now).
        Underway,
        /// The printer aborted a job or it was cancelled; failedJob names it.
        Failed,
    };

    explicit JobFollower(Spooler& spooler);

    /// Asks the spooler about every job the entry's copies were accepted as.
    Outcome follow(const JournalEntry& entry, int& failedJob) const;

private:
    Spooler& m_spooler;
};
