// Status file text: one family per figure, folder and condition as labels, times in Unix seconds.
#include "app/StatusFileText.h"

#include "engine/HealthConditionText.h"

namespace {
// Backslashes are doubled first, so the backslashes added for quotes and line feeds are not
// doubled again; for example a"b becomes "a\"b" with its surrounding quotes.
QString labelValue(const QString& value)
{
    QString escaped = value;
    escaped.replace(u'\\', QStringLiteral("\\\\")).replace(u'"', QStringLiteral("\\\"")).replace(u'\n', QStringLiteral("\\n"));
    return u'"' + escaped + u'"';
}

// Milliseconds since the Unix epoch as seconds with three decimals, for example 1500 ms gives
// 1.500.
QString seconds(const QDateTime& time)
{
    return QString::number(time.toMSecsSinceEpoch() / 1000.0, 'f', 3);
}

// Collects the text: family writes the HELP and TYPE lines of a metric and sample one value line,
// so each family must be written before its samples.
class Families {
public:
    void family(const QString& name, const QString& type, const QString& help)
    {
        m_text += QStringLiteral("# HELP ") + name + u' ' + help + u'\n';
        m_text += QStringLiteral("# TYPE ") + name + u' ' + type + u'\n';
    }
    void sample(const QString& name, const QString& labels, const QString& value)
    {
        // Without labels the braces are left out, giving a line such as trelvo_cycles_total 12.
        m_text += name + (labels.isEmpty() ? QString() : u'{' + labels + u'}') + u' ' + value + u'\n';
    }
    QByteArray text() const { return m_text.toUtf8(); }

private:
    QString m_text;
};

QString folderLabel(const QString& folder)
{
    return QStringLiteral("folder=") + labelValue(folder);
}
} // namespace

QByteArray statusFileText(const HealthMetrics& metrics, const std::vector<ActiveCondition>& conditions,
                          const QDateTime& now)
{
    // Each per-folder family has one sample for every entry of metrics.folders, labelled with the
    // folder name.
    Families out;
    out.family(QStringLiteral("trelvo_files_waiting"), QStringLiteral("gauge"), QStringLiteral("Files left in a print file folder after the last cycle."));
    for (auto folder = metrics.folders.cbegin(); folder != metrics.folders.cend(); ++folder)
        out.sample(QStringLiteral("trelvo_files_waiting"), folderLabel(folder.key()), QString::number(folder->waiting));

    out.family(QStringLiteral("trelvo_oldest_waiting_file_age_seconds"), QStringLiteral("gauge"),
               QStringLiteral("Time since the longest-waiting file of a folder was first seen; 0 when none waits."));
    for (auto folder = metrics.folders.cbegin(); folder != metrics.folders.cend(); ++folder) {
        // An invalid time gives 0, and a time after now gives a negative count clamped to 0; a
        // file first seen 90 seconds ago gives 90.
        const qint64 age = folder->oldestWaitingSince.isValid() ? folder->oldestWaitingSince.secsTo(now) : 0;
        out.sample(QStringLiteral("trelvo_oldest_waiting_file_age_seconds"), folderLabel(folder.key()),
                   QString::number(std::max<qint64>(age, 0)));
    }

    out.family(QStringLiteral("trelvo_files_printed_total"), QStringLiteral("counter"), QStringLiteral("Files printed since Trelvo started."));
    for (auto folder = metrics.folders.cbegin(); folder != metrics.folders.cend(); ++folder)
        out.sample(QStringLiteral("trelvo_files_printed_total"), folderLabel(folder.key()), QString::number(folder->printed));

    out.family(QStringLiteral("trelvo_print_attempts_failed_total"), QStringLiteral("counter"),
               QStringLiteral("Attempts that did not print a file (not yet complete, or failed) since Trelvo started."));
    for (auto folder = metrics.folders.cbegin(); folder != metrics.folders.cend(); ++folder)
        out.sample(QStringLiteral("trelvo_print_attempts_failed_total"), folderLabel(folder.key()),
                   QString::number(folder->failedAttempts));

    out.family(QStringLiteral("trelvo_cycles_total"), QStringLiteral("counter"), QStringLiteral("Scan cycles since Trelvo started."));
    out.sample(QStringLiteral("trelvo_cycles_total"), {}, QString::number(metrics.cycles));
    // Before the first cycle ends both last-cycle families are left out altogether rather than
    // written as zero.
    if (metrics.lastCycleEnd.isValid()) {
        out.family(QStringLiteral("trelvo_last_cycle_end_timestamp_seconds"), QStringLiteral("gauge"), QStringLiteral("When the last scan cycle ended."));
        out.sample(QStringLiteral("trelvo_last_cycle_end_timestamp_seconds"), {}, seconds(metrics.lastCycleEnd));
        out.family(QStringLiteral("trelvo_last_cycle_duration_seconds"), QStringLiteral("gauge"), QStringLiteral("How long the last scan cycle took."));
        // lastCycleMs is in milliseconds, so 2345 gives 2.345.
        out.sample(QStringLiteral("trelvo_last_cycle_duration_seconds"), {}, QString::number(metrics.lastCycleMs / 1000.0, 'f', 3));
    }

    out.family(QStringLiteral("trelvo_problems"), QStringLiteral("gauge"), QStringLiteral("Conditions that need a person, holding now."));
    // The count is the number of entries passed in, matching the one sample per entry written
    // below.
    out.sample(QStringLiteral("trelvo_problems"), {}, QString::number(conditions.size()));
    out.family(QStringLiteral("trelvo_problem_since_timestamp_seconds"), QStringLiteral("gauge"),
               QStringLiteral("One sample per condition that holds now: when it began."));
    for (const ActiveCondition& active : conditions) {
        const Condition& condition = active.condition;
        // Kind, subject and reason all go through labelValue, so quotes or line feeds in a subject
        // cannot break the line format.
        const QString labels = QStringLiteral("kind=") + labelValue(conditionKindName(condition.kind)) + QStringLiteral(",subject=") +
                               labelValue(condition.subject) + QStringLiteral(",reason=") + labelValue(condition.reason);
        out.sample(QStringLiteral("trelvo_problem_since_timestamp_seconds"), labels, seconds(active.since));
    }
    return out.text();
}
