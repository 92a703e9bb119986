// The words for each kind of condition, in one table.
#include "engine/HealthConditionText.h"

namespace {
// One row of the table: the kind, its name and its description pattern.
struct KindWords {
    ConditionKind kind;
    QString name;
    /// %1 the subject, %2 the reason.
    QString description;
};

// Linear search; a kind without a row falls back to the first row's words.
const KindWords& wordsFor(ConditionKind kind)
{
    // A function-local static, built once on the first call.
    static const KindWords table[] = {
        {ConditionKind::BaseDirectoryGone, QStringLiteral("base_directory_gone"), QStringLiteral("base directory %1 cannot be opened")},
        {ConditionKind::FolderUnreadable, QStringLiteral("folder_unreadable"), QStringLiteral("folder %1 cannot be opened")},
        {ConditionKind::FileNotPrinted, QStringLiteral("file_not_printed"), QStringLiteral("file %1 still not printed")},
        {ConditionKind::QueueStopped, QStringLiteral("queue_stopped"), QStringLiteral("queue %1 stopped")},
        {ConditionKind::QueueRejecting, QStringLiteral("queue_rejecting"), QStringLiteral("queue %1 rejects jobs")},
        {ConditionKind::PrinterProblem, QStringLiteral("printer_problem"), QStringLiteral("printer %1 reports %2")},
        {ConditionKind::QueueUnreachable, QStringLiteral("queue_unreachable"), QStringLiteral("queue %1 gives no state")},
        {ConditionKind::RemovalFailing, QStringLiteral("removal_failing"), QStringLiteral("file %1 printed, not removed")},
        {ConditionKind::JobNotCompleted, QStringLiteral("job_not_completed"), QStringLiteral("file %1 not printed to the end")},
        {ConditionKind::JobUnresolved, QStringLiteral("job_unresolved"), QStringLiteral("file %1 handed over before a restart, its job cannot be checked")},
        {ConditionKind::JournalUnavailable, QStringLiteral("journal_unavailable"), QStringLiteral("print journal cannot be written")},
    };
    for (const KindWords& words : table) {
        if (words.kind == kind)
            return words;
    }
    return table[0];
}
} // namespace

QString conditionDescription(const Condition& condition)
{
    const QString& pattern = wordsFor(condition.kind).description;
    // "%2" is tested first, since a two-placeholder pattern also holds "%1". Example:
    // PrinterProblem with subject "lp0" and reason "media-empty" gives "printer lp0 reports
    // media-empty".
    if (pattern.contains(QStringLiteral("%2")))
        return pattern.arg(condition.subject, condition.reason);
    // A pattern without "%1", as for the journal, is returned as it stands rather than passed to
    // arg.
    return pattern.contains(QStringLiteral("%1")) ? pattern.arg(condition.subject) : pattern;
}

QString conditionBeganText(const Condition& condition)
{
    // Example: "PROBLEM: queue lp0 stopped (detail text)"; the parenthesis is left out when there
    // is no detail.
    QString text = QStringLiteral("PROBLEM: ") + conditionDescription(condition);
    if (!condition.detail.isEmpty())
        text += QStringLiteral(" (") + condition.detail + u')';
    return text;
}

QString conditionEndedText(const Condition& condition)
{
    // The end text carries no detail, which is not part of a condition's identity.
    return QStringLiteral("PROBLEM ENDED: ") + conditionDescription(condition);
}

QString conditionKindName(ConditionKind kind)
{
    // The lower-case, underscore-joined name from the table, such as "queue_stopped".
    return wordsFor(kind).name;
}
