// Who prints which file when several Trelvo instances watch one base directory: claim files beside it.
#pragma once

#include "engine/ClaimRecord.h"
#include "platform/WriteDurability.h"

#include <QHash>
#include <QString>
#include <QStringList>

class ClaimFiles;
class Clock;

/// Before a file is printed it is claimed by creating "<base>/.trelvo-claims/<folder>/<name>"
/// exclusively; the instance whose creation succeeds prints it, the others leave it alone. Each
/// instance touches "<base>/.trelvo-claims/.nodes/<instance>" at every cycle; when that stamp has
/// not moved for the take-over time, its claims are taken over: the claim is moved aside by a hard
/// link (which only one taker can do), checked to be still the dead owner's, and created again
/// under the taker's name with the dead owner's progress lines. A file nobody claims is printed.
class PrintClaims {
public:
    enum class Result {
        /// Ours: new, ours from before a restart, or taken over; the record says what was done.
        Mine,
        /// Another live instance holds it, or lost a race just now: leave the file this time.
        Others,
        /// The claim area cannot be written: nothing may be printed.
        Failed,
    };

    PrintClaims(ClaimFiles& files, Clock& clock, QString instance, qint64 takeOverAfterMs);

    /// Claims the print file at path (inside base); record receives the claim's lines when Mine.
    Result claim(const QString& base, const QString& path, ClaimRecord& record);
    /// Another instance that lives holds the file (nothing is claimed or taken over by looking).
    bool heldByLiveOther(const QString& base, const QString& path);
    /// Appends progress lines to our claim; false when the claim is no longer ours.
    bool note(const QString& base, const QString& path, const QByteArray& lines, WriteDurability durability);
    /// Gives the claim up (the file is gone, or nothing of it was handed over).
    void release(const QString& base, const QString& path);
    /// Tells the other instances that this one lives.
    bool heartbeat(const QString& base);

    const QString& instance() const { return m_instance; }
    static QString areaOf(const QString& base);

private:
    struct Seen {
        qint64 stamp = 0;
        qint64 sinceMs = 0;
    };

    static QString relativeOf(const QString& base, const QString& path);
    QString claimPath(const QString& base, const QString& path) const;
    /// Where a taker puts a claim aside: ".trelvo-claims/.takeover/<folder>/<name>.by.<taker>".
    QString asidePrefix(const QString& base, const QString& path) const;
    /// The stamp of file has not moved for the take-over time, as watched from here.
    bool unchangedLongEnough(const QString& file);
    bool ownerIsGone(const QString& base, const QString& owner);
    Result takeOver(const QString& claim, const QString& aside, const QString& deadOwner, ClaimRecord& record);
    /// Claims a taker put aside and then died before it made its own: their lines are not lost.
    QStringList leftOversOf(const QString& asidePrefix) const;

    ClaimFiles& m_files;
    Clock& m_clock;
    QString m_instance;
    qint64 m_takeOverAfterMs;
    QHash<QString, Seen> m_seen;
};
