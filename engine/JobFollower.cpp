// A job the way named no id for cannot be followed: it counts as finished once accepted.
#include "engine/JobFollower.h"

#include "platform/Spooler.h"

JobFollower::JobFollower(Spooler& spooler) : m_spooler(spooler) {}

JobFollower::Outcome JobFollower::follow(const JournalEntry& entry, int& failedJob) const
{
    Outcome outcome = Outcome::Finished;
    for (int id : entry.acceptedJobs) {
        if (id <= 0)
            continue;
        SpoolJob job;
        switch (m_spooler.job(entry.printer, id, job)) {
        case SpoolLookup::Unreachable:
            return Outcome::Underway;
        case SpoolLookup::NotFound:
            // The spooler forgets only finished jobs.
            continue;
        case SpoolLookup::Found:
            break;
        }
        if (job.state == SpoolJobState::Aborted || job.state == SpoolJobState::Cancelled) {
            failedJob = id;
            return Outcome::Failed;
        }
        if (job.state != SpoolJobState::Completed)
            outcome = Outcome::Underway;
    }
    return outcome;
}
