// The journal first, then the spooler: nothing is sent before its hand-over is on the disk.
#include "engine/PrintLedger.h"

#include "engine/PrintClaims.h"
#include "platform/Clock.h"
#include "platform/FileIdentities.h"
#include "platform/Spooler.h"

#include <QTimeZone>

namespace {

/// Jobs created this much before the journalled start of a hand-over still belong to it
/// (the spooler stamps whole seconds).
constexpr qint64 titleSearchSlackMs = 2000;

// Two identities are the same file version only when device, inode, size and nanosecond
// modification time all match, so a rewrite that keeps the size still differs once its
// modification time changed.
bool sameVersion(const FileIdentity& a, const FileIdentity& b)
{
    return a.device == b.device && a.inode == b.inode && a.size == b.size && a.modifiedNs == b.modifiedNs;
}

/// The claim's lines for the newest accepted copies, and "printed" once all are.
QByteArray acceptedLines(const JournalEntry& entry, qsizetype accepted)
{
    QByteArray lines;
    // The loop starts at size minus accepted, so only the ids appended last are written; with five
    // accepted jobs and accepted = 2, indexes 3 and 4 are written, and accepted = 0 writes none.
    for (qsizetype i = entry.acceptedJobs.size() - accepted; i < entry.acceptedJobs.size(); ++i)
        lines += ClaimRecord::acceptedLine(entry.acceptedJobs.at(i));
    if (entry.state == JournalState::Printed)
        lines += ClaimRecord::printedLine();
    return lines;
}

} // namespace

PrintLedger::PrintLedger(PrintJournal& journal, PrintClaims& claims, FileIdentities& identities, Spooler& spooler,
                         Clock& clock)
    : m_journal(journal), m_claims(claims), m_identities(identities), m_spooler(spooler), m_clock(clock)
{
}

PrintLedger::Verdict PrintLedger::check(Tracked& file, QString& problem)
{
    // An unwritable journal ends the check before any claim is taken, so nothing is printed
    // without a durable record.
    problem = m_journal.problem();
    if (!problem.isEmpty())
        return Verdict::Unusable;
    keepUp(file.base);
    // m_settled lets settleAll run on the first check only, with this file's base used for every
    // unfinished entry.
    if (!m_settled) {
        m_settled = true;
        settleAll(file.base);
    }
    ClaimRecord record;
    // Claiming also fills record with whatever progress the claim area already holds for this
    // path.
    switch (m_claims.claim(file.base, file.path, record)) {
    case PrintClaims::Result::Others:
        return Verdict::HeldElsewhere;
    case PrintClaims::Result::Failed:
        problem = QStringLiteral("the claim folder %1 cannot be written").arg(PrintClaims::areaOf(file.base));
        return Verdict::Unusable;
    case PrintClaims::Result::Mine:
        break;
    }
    const std::optional<FileIdentity> identity = m_identities.identify(file.path);
    std::optional<JournalEntry> entry = m_journal.find(file.path);
    // An entry whose file cannot be identified now, or whose identity differs, belongs to an
    // earlier file under this name.
    if (entry && (!identity || !sameVersion(entry->file, *identity))) {
        // The version journalled is gone; this is another file under the same name.
        Tracked old{file.base, file.path, *entry};
        // An open hand-over of the old version is settled first, so its spooler jobs are counted
        // or cancelled before the entry is closed as Removed.
        if (old.entry.handingOverSince.isValid())
            settle(old);
        old.entry.state = JournalState::Removed;
        save(old, WriteDurability::Synced);
        entry.reset();
    }
    // The claim's progress counts only when it has copies and describes the very version now on
    // disk.
    const bool claimForThisVersion = record.copies > 0 && identity && sameVersion(record.file, *identity);
    // Release and re-claim clear the stale lines; should another instance take the file in
    // between, it is HeldElsewhere.
    if (!entry && record.copies > 0 && !claimForThisVersion) {
        // Progress of a former version in our claim: begin afresh.
        m_claims.release(file.base, file.path);
        if (m_claims.claim(file.base, file.path, record) != PrintClaims::Result::Mine)
            return Verdict::HeldElsewhere;
    }
    file.entry = entry ? *entry : JournalEntry{};
    // The progress is taken over from the claim and saved at once only when no hand-over is open,
    // since settle below saves an open one.
    if (!entry && claimForThisVersion) {
        file.entry = entryFromClaim(record, *identity);
        if (!file.entry.handingOverSince.isValid() && !save(file, WriteDurability::Synced)) {
            problem = m_journal.problem();
            return Verdict::Unusable;
        }
    }
    // A brand-new file records its identity, or just its path when it cannot be identified;
    // beforeHandOver replaces this on the first hand-over.
    if (!entry && !claimForThisVersion)
        file.entry.file = identity.value_or(FileIdentity{file.path});
    // A hand-over left open is settled before the state is read; when the spooler cannot be
    // reached the file waits as Unresolved.
    if (file.entry.handingOverSince.isValid() && !settle(file))
        return Verdict::Unresolved;
    switch (file.entry.state) {
    case JournalState::Printed:
        return Verdict::Printed;
    case JournalState::JobFailed:
        return Verdict::JobFailed;
    case JournalState::Printing:
    case JournalState::Removed:
        break;
    }
    // An entry already journalled that has no copies left but is still Printing is closed as
    // Printed here, for example after settle counted its last copy.
    if (file.entry.id != 0 && file.entry.copiesLeft() <= 0) {
        file.entry.state = JournalState::Printed;
        save(file, WriteDurability::Synced);
        return Verdict::Printed;
    }
    return Verdict::Print;
}

void PrintLedger::keepUp(const QString& base)
{
    // Monotonic time keeps both intervals independent of wall-clock changes; the initial -1 makes
    // both run on the first call.
    const qint64 now = m_clock.monotonicMs();
    if (m_lastHeartbeatMs < 0 || now - m_lastHeartbeatMs >= heartbeatMs) {
        m_claims.heartbeat(base);
        m_lastHeartbeatMs = now;
    }
    if (m_lastAgeOutMs < 0 || now - m_lastAgeOutMs >= ageOutEveryMs) {
        ageOut();
        m_lastAgeOutMs = now;
    }
}

bool PrintLedger::heldElsewhere(const QString& base, const QString& path)
{
    return m_claims.heldByLiveOther(base, path);
}

QString PrintLedger::problem() const
{
    return m_journal.problem();
}

JournalEntry PrintLedger::entryFromClaim(const ClaimRecord& record, const FileIdentity& file)
{
    JournalEntry entry;
    entry.file = file;
    entry.copies = record.copies;
    entry.printer = record.printer;
    entry.title = record.title;
    entry.acceptedJobs = record.acceptedJobs;
    // The other instance's sending time becomes an open hand-over, so check settles it against the
    // spooler before anything is resent.
    entry.handingOverSince = record.sendingSince;
    entry.pendingJobId = record.pendingJobId;
    entry.state = record.printed ? JournalState::Printed : JournalState::Printing;
    return entry;
}

bool PrintLedger::beforeHandOver(Tracked& file, const QString& printer, const QString& title, qint32 copies,
                                 bool followJob)
{
    JournalEntry& entry = file.entry;
    const bool first = entry.id == 0;
    keepUp(file.base);
    // Only the first hand-over fixes identity, total copies and followJob; later ones renew
    // printer, title and start time.
    if (first) {
        // Taken now that the file is complete: its size and time are final.
        const std::optional<FileIdentity> identity = m_identities.identify(file.path);
        if (!identity)
            return false;
        entry.file = *identity;
        // The total adds the copies given to those already accepted, e.g. 2 given with 1 accepted
        // from a taken-over claim gives 3.
        entry.copies = copies + static_cast<qint32>(entry.acceptedJobs.size());
        entry.followJob = followJob;
    }
    entry.printer = printer;
    entry.title = title;
    // The start is taken in UTC; settleByTitle searches from two seconds before it.
    entry.handingOverSince = m_clock.now().toUTC();
    entry.pendingJobId = 0;
    entry.state = JournalState::Printing;
    // The journal is synced before the claim is noted; if that sync fails, false is returned and
    // nothing may be sent.
    if (!save(file, WriteDurability::Synced))
        return false;
    QByteArray lines;
    // File, printer and title lines go to the claim with the first hand-over only, and every
    // hand-over adds its sending line.
    if (first)
        lines = ClaimRecord::fileLine(entry.file, entry.copies) + ClaimRecord::printerLine(printer) +
                ClaimRecord::titleLine(title);
    note(file, lines + ClaimRecord::sendingLine(entry.handingOverSince), WriteDurability::Synced);
    return true;
}

void PrintLedger::jobNamed(Tracked& file, int jobId)
{
    // Not waited for: should a power cut lose it, the job is found by its title and time.
    file.entry.pendingJobId = jobId;
    save(file, WriteDurability::Written);
    note(file, ClaimRecord::jobLine(jobId), WriteDurability::Written);
}

void PrintLedger::accepted(Tracked& file, int jobId, int count)
{
    JournalEntry& entry = file.entry;
    // One id is appended per copy, so a way that sends three copies in one job adds that id three
    // times.
    for (int i = 0; i < count; ++i)
        entry.acceptedJobs.append(jobId);
    // Clearing the start closes the hand-over, so neither settle nor settleAll looks at it again.
    entry.handingOverSince = {};
    entry.pendingJobId = 0;
    if (entry.copiesLeft() <= 0)
        entry.state = JournalState::Printed;
    save(file, WriteDurability::Synced);
    note(file, acceptedLines(entry, count), WriteDurability::Synced);
}

void PrintLedger::notAccepted(Tracked& file)
{
    // The hand-over is closed with nothing added and the state stays Printing, so the next check
    // answers Print and the copy is sent again.
    file.entry.handingOverSince = {};
    file.entry.pendingJobId = 0;
    save(file, WriteDurability::Synced);
    note(file, ClaimRecord::failedLine(), WriteDurability::Synced);
}

void PrintLedger::jobFailed(Tracked& file)
{
    // Synced, so after a restart check still answers JobFailed and the file is kept.
    file.entry.state = JournalState::JobFailed;
    save(file, WriteDurability::Synced);
}

void PrintLedger::removed(Tracked& file)
{
    // Not waited for: should a power cut lose it, the start-up finds the file gone and says so again.
    file.entry.state = JournalState::Removed;
    save(file, WriteDurability::Written);
    m_claims.release(file.base, file.path);
}

void PrintLedger::letGo(Tracked& file)
{
    // Any accepted copy or open hand-over keeps the claim, so no other instance can print those
    // copies a second time.
    if (file.entry.acceptedJobs.isEmpty() && !file.entry.handingOverSince.isValid() &&
        file.entry.state == JournalState::Printing)
        m_claims.release(file.base, file.path);
}

bool PrintLedger::save(Tracked& file, WriteDurability durability)
{
    file.entry.changedAt = m_clock.now().toUTC();
    return m_journal.save(file.entry, durability);
}

void PrintLedger::note(Tracked& file, const QByteArray& lines, WriteDurability durability)
{
    m_claims.note(file.base, file.path, lines, durability);
}

bool PrintLedger::settle(Tracked& file)
{
    JournalEntry& entry = file.entry;
    int accepted = 0;
    // A pending id means the spooler named the job; without one it is sought by title and start
    // time.
    const bool known = entry.pendingJobId > 0;
    if (known)
        settleById(entry, accepted);
    else
        settleByTitle(entry, accepted);
    // A negative count means the spooler could not be reached; the entry is left with its
    // hand-over open, so a later check tries again.
    if (accepted < 0)
        return false;
    entry.handingOverSince = {};
    entry.pendingJobId = 0;
    if (entry.copiesLeft() <= 0)
        entry.state = JournalState::Printed;
    save(file, WriteDurability::Synced);
    // No copy found writes a failed line, so the claim shows the copy is to be sent again;
    // otherwise only the newly accepted lines are written.
    note(file, (accepted == 0 ? ClaimRecord::failedLine() : QByteArray()) + acceptedLines(entry, accepted),
         WriteDurability::Synced);
    return true;
}

void PrintLedger::settleById(JournalEntry& entry, int& accepted)
{
    SpoolJob job;
    switch (m_spooler.job(entry.printer, entry.pendingJobId, job)) {
    case SpoolLookup::Unreachable:
        accepted = -1;
        return;
    case SpoolLookup::NotFound:
        // Only a finished job drops out of the spooler's memory: it was printed.
        entry.acceptedJobs.append(entry.pendingJobId);
        accepted = 1;
        return;
    case SpoolLookup::Found:
        break;
    }
    if (job.accepted()) {
        entry.acceptedJobs.append(job.id);
        accepted = 1;
        return;
    }
    // Cut off before the spooler had the whole document: it must never print.
    m_spooler.cancelJob(entry.printer, job.id);
}

void PrintLedger::settleByTitle(JournalEntry& entry, int& accepted)
{
    // An empty title cannot be searched for; accepted stays 0 and the copy counts as not accepted.
    if (entry.title.isEmpty())
        return;
    QList<SpoolJob> jobs;
    // For a start at 10:00:03.400 jobs stamped from 10:00:01.400 on are taken, covering the
    // spooler's whole-second stamps.
    const QDateTime since = entry.handingOverSince.addMSecs(-titleSearchSlackMs);
    if (m_spooler.jobsTitled(entry.printer, entry.title, since, jobs) == SpoolLookup::Unreachable) {
        accepted = -1;
        return;
    }
    for (const SpoolJob& job : jobs) {
        // Ids already counted are skipped, so settling twice never counts one job twice.
        if (entry.acceptedJobs.contains(job.id))
            continue;
        // Accepted jobs count only while copies are left, and extra ones are neither counted nor
        // cancelled; every job not accepted is cancelled.
        if (job.accepted() && entry.copiesLeft() > 0) {
            entry.acceptedJobs.append(job.id);
            ++accepted;
        } else if (!job.accepted()) {
            m_spooler.cancelJob(entry.printer, job.id);
        }
    }
}

void PrintLedger::settleAll(const QString& base)
{
    // Each unfinished entry has its open hand-over settled first, then is closed as Removed when
    // its file is gone or is another version.
    for (const JournalEntry& entry : m_journal.unfinished()) {
        Tracked file{base, entry.file.path, entry};
        if (entry.handingOverSince.isValid())
            settle(file);
        const std::optional<FileIdentity> identity = m_identities.identify(entry.file.path);
        if (!identity || !sameVersion(*identity, entry.file))
            removed(file);
    }
}

void PrintLedger::ageOut()
{
    // Entries of files removed more than keepRemovedDays (7) before the present UTC time are
    // forgotten.
    m_journal.forgetRemovedBefore(m_clock.now().toUTC().addDays(-keepRemovedDays));
}
