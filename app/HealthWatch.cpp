// Health watch: level checks each cycle; the monitor turns them into beginnings and ends.
#include "app/HealthWatch.h"

#include "app/StatusFile.h"
#include "app/StatusFileText.h"
#include "config/HealthSettings.h"
#include "engine/ConditionMonitor.h"
#include "engine/PrinterAddress.h"
#include "platform/Clock.h"
#include "platform/QueueStates.h"

#include <algorithm>

namespace {
// Converts the failingMinutes setting to the monotonic milliseconds that settleFiles compares
// against.
constexpr qint64 msPerMinute = 60 * 1000;

/// The queue stands still for this one already (stopped); no second condition for the same cause.
bool coveredByStopped(const QString& reason)
{
    return reason == QStringLiteral("paused");
}
} // namespace

HealthWatch::HealthWatch(ConditionMonitor& monitor, const QueueStates& queues, const HealthSettings& settings,
                         const Clock& clock, StatusFile& statusFile)
    : m_monitor(monitor), m_queues(queues), m_settings(settings), m_clock(clock), m_statusFile(statusFile)
{
}

void HealthWatch::cycleStarted()
{
    // The cycle's length comes from the monotonic clock, so a wall-clock change cannot skew
    // lastCycleMs.
    m_cycleStartMs = m_clock.monotonicMs();
    m_baseUnreadable = false;
    m_unreadableFolders.clear();
    // Cleared here and set again by fileFound; settleFiles drops every file that stayed unmarked.
    for (WaitingFile& file : m_waiting)
        file.seenThisCycle = false;
}

void HealthWatch::baseDirectoryUnreadable(const QString& baseDirectory)
{
    m_baseUnreadable = true;
    m_baseDirectory = baseDirectory;
}

void HealthWatch::folderListed(const QString& folder)
{
    // operator[] inserts zeroed figures when the folder is new and leaves existing figures
    // untouched.
    m_metrics.folders[folder];
}

void HealthWatch::folderUnreadable(const QString& folder)
{
    m_unreadableFolders.insert(folder);
}

void HealthWatch::folderPrinter(const QString& folder, const QString& queue)
{
    // A printer addressed on the network has no queue in the print system to ask; its failures are
    // the jobs' own.
    if (isPrinterAddress(queue))
        return;
    // A later call for the same folder replaces its queue; nothing removes entries, so a folder's
    // queue stays watched for the object's life.
    m_queueOfFolder.insert(folder, queue);
}

void HealthWatch::fileFound(const QString& folder, const QString& path)
{
    auto file = m_waiting.find(path);
    if (file == m_waiting.end())
        file = m_waiting.insert(path, {folder, m_clock.now(), m_clock.monotonicMs(), {}, false});
    file->seenThisCycle = true;
}

void HealthWatch::fileDone(const QString& folder, const QString& path, bool printed)
{
    m_waiting.remove(path);
    if (printed)
        ++m_metrics.folders[folder].printed;
}

void HealthWatch::fileNotPrinted(const QString& folder, const QString& path, const QString& message)
{
    // Counted even for a path not held in m_waiting.
    ++m_metrics.folders[folder].failedAttempts;
    const auto file = m_waiting.find(path);
    if (file != m_waiting.end())
        file->lastFailure = message;
}

void HealthWatch::cycleFinished()
{
    // With the base unreadable nothing was listed, so folder and file conditions are left as they
    // stand and files are not settled; otherwise every unseen file would be dropped. Queues are
    // still asked.
    if (m_baseUnreadable) {
        m_monitor.raise({ConditionKind::BaseDirectoryGone, m_baseDirectory, {}, {}});
    } else {
        // Reconciling with an empty list ends a BaseDirectoryGone raised in an earlier cycle once
        // the base lists again.
        m_monitor.reconcile(ConditionKind::BaseDirectoryGone, {});
        std::vector<Condition> unreadable;
        for (const QString& folder : std::as_const(m_unreadableFolders))
            unreadable.push_back({ConditionKind::FolderUnreadable, folder, {}, {}});
        m_monitor.reconcile(ConditionKind::FolderUnreadable, unreadable);
        settleFiles();
    }
    checkQueues();

    m_metrics.lastCycleEnd = m_clock.now();
    m_metrics.lastCycleMs = m_clock.monotonicMs() - m_cycleStartMs;
    ++m_metrics.cycles;
    // Written after every reconcile, so the status file shows this cycle's conditions and figures.
    m_statusFile.write(statusFileText(m_metrics, m_monitor.active(), m_metrics.lastCycleEnd));
}

void HealthWatch::settleFiles()
{
    // Files no longer listed were taken away by someone else: they wait no more.
    for (auto file = m_waiting.begin(); file != m_waiting.end();)
        file = file->seenThisCycle ? std::next(file) : m_waiting.erase(file);

    // Counts are rebuilt from m_waiting each time, so a folder whose files all left shows 0 and an
    // invalid oldest time.
    for (auto folder = m_metrics.folders.begin(); folder != m_metrics.folders.end(); ++folder) {
        folder->waiting = 0;
        folder->oldestWaitingSince = QDateTime();
    }
    // Example: failingMinutes 10 gives 600000 ms; a file first seen at 1000000 ms is overdue once
    // now exceeds 1600000 ms.
    const qint64 limitMs = m_settings.failingMinutes() * msPerMinute;
    const qint64 nowMs = m_clock.monotonicMs();
    std::vector<Condition> overdue;
    for (auto file = m_waiting.cbegin(); file != m_waiting.cend(); ++file) {
        FolderFigures& figures = m_metrics.folders[file->folder];
        ++figures.waiting;
        if (!figures.oldestWaitingSince.isValid() || file->firstSeen < figures.oldestWaitingSince)
            figures.oldestWaitingSince = file->firstSeen;
        // A file that a job condition already names gets no second FileNotPrinted condition.
        if (nowMs - file->firstSeenMs > limitMs && !explainedAlready(file.key()))
            overdue.push_back({ConditionKind::FileNotPrinted, file.key(), {}, file->lastFailure});
    }
    // Files that are printed, gone or explained drop out of the list, which ends their earlier
    // conditions.
    m_monitor.reconcile(ConditionKind::FileNotPrinted, overdue);
}

bool HealthWatch::explainedAlready(const QString& path) const
{
    const auto& active = m_monitor.active();
    // Linear scan over all active conditions, matched by subject path and one of the three job
    // kinds.
    return std::any_of(active.begin(), active.end(), [&](const ActiveCondition& held) {
        return held.condition.subject == path && (held.condition.kind == ConditionKind::RemovalFailing ||
                                                  held.condition.kind == ConditionKind::JobNotCompleted ||
                                                  held.condition.kind == ConditionKind::JobUnresolved);
    });
}

void HealthWatch::checkQueues()
{
    std::vector<Condition> unreachable;
    std::vector<Condition> stopped;
    std::vector<Condition> rejecting;
    std::vector<Condition> problems;
    // Several folders may share a queue; each queue is asked once per cycle.
    QSet<QString> asked;
    for (const QString& queue : std::as_const(m_queueOfFolder)) {
        if (queue.isEmpty() || asked.contains(queue))
            continue;
        asked.insert(queue);
        const std::optional<QueueState> state = m_queues.stateOf(queue);
        // No state means the queue could not be asked; its other checks are skipped for this
        // cycle.
        if (!state) {
            unreachable.push_back({ConditionKind::QueueUnreachable, queue, {}, {}});
            continue;
        }
        if (state->stopped)
            stopped.push_back({ConditionKind::QueueStopped, queue, {}, state->message});
        if (!state->acceptingJobs)
            rejecting.push_back({ConditionKind::QueueRejecting, queue, {}, state->message});
        // Each reason becomes its own condition, told apart by the reason in the third field.
        for (const QString& reason : state->reasons) {
            if (!coveredByStopped(reason))
                problems.push_back({ConditionKind::PrinterProblem, queue, reason, state->message});
        }
    }
    // All four kinds are reconciled even when their lists are empty, so a queue that recovered
    // ends its conditions.
    m_monitor.reconcile(ConditionKind::QueueUnreachable, unreachable);
    m_monitor.reconcile(ConditionKind::QueueStopped, stopped);
    m_monitor.reconcile(ConditionKind::QueueRejecting, rejecting);
    m_monitor.reconcile(ConditionKind::PrinterProblem, problems);
}
