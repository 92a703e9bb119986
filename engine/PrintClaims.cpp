// Claims as files with exclusive creation and hard links: atomic on local disks, NFS and SMB alike.
#include "engine/PrintClaims.h"

#include "platform/ClaimFiles.h"
#include "platform/Clock.h"

#include <QFileInfo>

namespace {

// Everything lives in the claim area. Claims mirror the print file's path, .nodes holds one
// heartbeat file per instance, and .takeover holds claims moved aside, each named with the .by.
// mark and then the taker's instance.
const QString areaName = QStringLiteral(".trelvo-claims/");
const QString nodesFolder = QStringLiteral(".nodes/");
const QString takeOverFolder = QStringLiteral(".takeover/");
const QString takeOverMark = QStringLiteral(".by.");

} // namespace

PrintClaims::PrintClaims(ClaimFiles& files, Clock& clock, QString instance, qint64 takeOverAfterMs)
    : m_files(files), m_clock(clock), m_instance(std::move(instance)), m_takeOverAfterMs(takeOverAfterMs)
{
}

QString PrintClaims::areaOf(const QString& base)
{
    return base + areaName;
}

// A path inside base keeps its part below base, e.g. base "/data/" and "/data/Office/a.prn" give
// "Office/a.prn"; any other path keeps only its file name.
QString PrintClaims::relativeOf(const QString& base, const QString& path)
{
    return path.startsWith(base) ? path.mid(base.size()) : QFileInfo(path).fileName();
}

QString PrintClaims::claimPath(const QString& base, const QString& path) const
{
    return areaOf(base) + relativeOf(base, path);
}

QString PrintClaims::asidePrefix(const QString& base, const QString& path) const
{
    return areaOf(base) + takeOverFolder + relativeOf(base, path) + takeOverMark;
}

bool PrintClaims::heartbeat(const QString& base)
{
    return m_files.touch(areaOf(base) + nodesFolder + m_instance);
}

// Leftovers from a dead taker are read first, so their progress lines go into a new claim. The
// exclusive creation then decides. Only when the claim already exists is its owner read and, if
// gone, the claim taken over.
PrintClaims::Result PrintClaims::claim(const QString& base, const QString& path, ClaimRecord& record)
{
    const QString claim = claimPath(base, path);
    const QString aside = asidePrefix(base, path);
    const QStringList leftOvers = leftOversOf(aside);
    const ClaimRecord leftOver = leftOvers.isEmpty() ? ClaimRecord()
                                                     : ClaimRecord::parse(m_files.read(leftOvers.first()).value_or(""));
    switch (m_files.createExclusive(claim, ClaimRecord::ownerLine(m_instance) + leftOver.progressLines())) {
    case ClaimFiles::Create::Created:
        record = leftOver;
        record.owner = m_instance;
        // Leftovers are removed only after our claim exists, so a failed creation keeps them for
        // the next try.
        for (const QString& file : leftOvers)
            m_files.remove(file);
        return Result::Mine;
    case ClaimFiles::Create::Failed:
        return Result::Failed;
    case ClaimFiles::Create::Exists:
        break;
    }
    // The claim can vanish between the creation and this read when its holder releases it; the
    // file is then left alone this time.
    const std::optional<QByteArray> content = m_files.read(claim);
    if (!content)
        return Result::Others;
    const ClaimRecord held = ClaimRecord::parse(*content);
    if (held.owner == m_instance) {
        record = held;
        return Result::Mine;
    }
    // An owner line never written means its creator died at once; the claim's own stamp then ages.
    const bool gone = held.owner.isEmpty() ? unchangedLongEnough(claim) : ownerIsGone(base, held.owner);
    return gone ? takeOver(claim, aside + m_instance, held.owner, record) : Result::Others;
}

bool PrintClaims::heldByLiveOther(const QString& base, const QString& path)
{
    const QString claim = claimPath(base, path);
    const std::optional<QByteArray> content = m_files.read(claim);
    if (!content)
        return false;
    const QString owner = ClaimRecord::parse(*content).owner;
    if (owner == m_instance)
        return false;
    return owner.isEmpty() ? !unchangedLongEnough(claim) : !ownerIsGone(base, owner);
}

bool PrintClaims::ownerIsGone(const QString& base, const QString& owner)
{
    return unchangedLongEnough(areaOf(base) + nodesFolder + owner);
}

// A file is watched as its stamp plus the monotonic time it was first seen with that stamp; a
// missing file counts as stamp -1. A first sighting or a changed stamp restarts the watch and
// answers false. So with 60000 ms, a stamp seen at 0 and unchanged at 30000 gives false, and at
// 60000 gives true.
bool PrintClaims::unchangedLongEnough(const QString& file)
{
    // Watched with our own clock: the file server's times are compared only with themselves.
    const qint64 stamp = m_files.stamp(file).value_or(-1);
    const qint64 nowMs = m_clock.monotonicMs();
    const auto seen = m_seen.constFind(file);
    if (seen == m_seen.cend() || seen->stamp != stamp) {
        m_seen.insert(file, Seen{stamp, nowMs});
        return false;
    }
    return nowMs - seen->sinceMs >= m_takeOverAfterMs;
}

// Only one taker's move can succeed. The content then read from the aside copy shows whether it
// was still the dead owner's claim or a fresh one another taker had already made.
PrintClaims::Result PrintClaims::takeOver(const QString& claim, const QString& aside, const QString& deadOwner,
                                          ClaimRecord& record)
{
    if (!m_files.moveNoReplace(claim, aside))
        return Result::Others;
    const std::optional<QByteArray> content = m_files.read(aside);
    const ClaimRecord held = ClaimRecord::parse(content.value_or(QByteArray()));
    if (!content || held.owner != deadOwner) {
        // Another taker was quicker and its fresh claim was moved: give it back.
        if (!m_files.moveNoReplace(aside, claim))
            m_files.remove(aside);
        return Result::Others;
    }
    // If this creation fails, the aside copy stays, and the next claim() of the file finds it as a
    // leftover with the dead owner's lines.
    const ClaimFiles::Create created =
        m_files.createExclusive(claim, ClaimRecord::ownerLine(m_instance) + held.progressLines());
    if (created != ClaimFiles::Create::Created)
        return created == ClaimFiles::Create::Failed ? Result::Failed : Result::Others;
    m_files.remove(aside);
    // The claim is ours now, so its old watch is dropped.
    m_seen.remove(claim);
    record = held;
    record.owner = m_instance;
    return Result::Mine;
}

// The prefix is split into its folder and the name's start, e.g. "a.prn.by.". Every entry of that
// folder beginning with it is returned with its full path.
QStringList PrintClaims::leftOversOf(const QString& asidePrefix) const
{
    const QString folder = QFileInfo(asidePrefix).path();
    const QString prefix = QFileInfo(asidePrefix).fileName();
    QStringList files;
    for (const QString& name : m_files.list(folder)) {
        if (name.startsWith(prefix))
            files.append(folder + QLatin1Char('/') + name);
    }
    return files;
}

// The claim is read again before each append, so once another instance has taken it over, no line
// of ours lands in it.
bool PrintClaims::note(const QString& base, const QString& path, const QByteArray& lines, WriteDurability durability)
{
    const QString claim = claimPath(base, path);
    const std::optional<QByteArray> content = m_files.read(claim);
    if (!content || ClaimRecord::parse(*content).owner != m_instance)
        return false;
    return m_files.append(claim, lines, durability);
}

// A claim that names another instance is left in place.
void PrintClaims::release(const QString& base, const QString& path)
{
    const QString claim = claimPath(base, path);
    const std::optional<QByteArray> content = m_files.read(claim);
    if (content && ClaimRecord::parse(*content).owner == m_instance)
        m_files.remove(claim);
}
