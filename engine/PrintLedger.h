// Exactly once: what the print journal and the claims say about a print file before, while and after it is printed.
#pragma once

#include "engine/ClaimRecord.h"
#include "platform/PrintJournal.h"

#include <QString>

class Clock;
class FileIdentities;
class PrintClaims;
class Spooler;

/// A hand-over is journalled and synced before any byte goes to the spooler, and again once the
/// spooler accepted the copy; in between, the job the spooler names is written without waiting for
/// the disk. A file whose copies were all accepted is never sent again, whatever fails later.
/// After a kill, a copy that was being handed over is settled by asking the spooler for its job
/// (by id, or by title and time when the kill came before the spooler named it): a job that holds
/// the whole document counts as printed, a cut-off one is cancelled and the copy sent again.
class PrintLedger {
public:
    /// How long entries of removed files are kept.
    static constexpr qint64 keepRemovedDays = 7;
    /// How often this instance tells the others it lives, and forgets old entries.
    static constexpr qint64 heartbeatMs = 5000;
    static constexpr qint64 ageOutEveryMs = 3600 * 1000;

    enum class Verdict {
        /// Print entry.copiesLeft() copies (all of them for a new file).
        Print,
        /// Every copy is with the spooler: only the removal is left (or following the job).
        Printed,
        /// Followed to the printer, a job was aborted or cancelled: the file is kept.
        JobFailed,
        /// Another instance holds the file.
        HeldElsewhere,
        /// A copy was being handed over before a restart and the spooler cannot be asked now.
        Unresolved,
        /// The journal or the claim area cannot be written: nothing may be printed.
        Unusable,
    };

    /// One print file as its job goes along.
    struct Tracked {
        QString base;
        QString path;
        /// id 0 until the first hand-over was journalled.
        JournalEntry entry;
        /// Some copies were accepted before: the file is resumed, not begun.
        bool resumed() const { return !entry.acceptedJobs.isEmpty(); }
    };

    PrintLedger(PrintJournal& journal, PrintClaims& claims, FileIdentities& identities, Spooler& spooler,
                Clock& clock);

    /// Claims the file and finds out where it stands; problem says why for Unusable. The first
    /// check after start-up settles what a kill left open (settleAll).
    Verdict check(Tracked& file, QString& problem);
    /// Another live instance holds the file (a cheap look, without claiming it).
    bool heldElsewhere(const QString& base, const QString& path);
    /// Why the journal cannot be written; empty while it can.
    QString problem() const;
    /// Journals that copies are about to be handed over (one, or all where a way sends them at
    /// once). False when that cannot be made durable: nothing may be sent then.
    bool beforeHandOver(Tracked& file, const QString& printer, const QString& title, qint32 copies, bool followJob);
    void jobNamed(Tracked& file, int jobId);
    /// count copies accepted as jobId (0 where the way names no job).
    void accepted(Tracked& file, int jobId, int count = 1);
    /// The copy being handed over was not accepted (the spooler refused it or it was cancelled).
    void notAccepted(Tracked& file);
    void jobFailed(Tracked& file);
    void removed(Tracked& file);
    /// Gives up the claim of a file of which nothing was handed over, so any instance may print it.
    void letGo(Tracked& file);

    /// At start-up: settles every hand-over a kill left open and closes entries of files gone.
    void settleAll(const QString& base);
    /// Forgets entries of files removed more than keepRemovedDays ago.
    void ageOut();

private:
    /// The heartbeat, and the forgetting of old entries, when their time has come.
    void keepUp(const QString& base);
    bool save(Tracked& file, WriteDurability durability);
    bool settle(Tracked& file);
    void settleById(JournalEntry& entry, int& accepted);
    void settleByTitle(JournalEntry& entry, int& accepted);
    void note(Tracked& file, const QByteArray& lines, WriteDurability durability);
    /// The progress of a claim taken over from another instance, for the same file version.
    static JournalEntry entryFromClaim(const ClaimRecord& record, const FileIdentity& file);

    PrintJournal& m_journal;
    PrintClaims& m_claims;
    FileIdentities& m_identities;
    Spooler& m_spooler;
    Clock& m_clock;
    bool m_settled = false;
    qint64 m_lastHeartbeatMs = -1;
    qint64 m_lastAgeOutMs = -1;
};
