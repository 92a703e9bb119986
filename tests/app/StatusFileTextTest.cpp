/*
 * Checks the health status file end to end: statusFileText turns fixed metrics and active
 * conditions into text, StatusFile writes it, and an external Python process parses the result
 * with the Prometheus client library's text parser. Each parsed sample comes back as JSON with
 * family, type, name, labels and value, and sampleNamed picks one out by name and an optional
 * label. A second test checks that StatusFile replaces the whole file on each write and reports
 * failure where the target folder is missing.
 */
#include "app/StatusFile.h"
#include "app/StatusFileText.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {
/// Reads the file with the Prometheus project's own parser; every sample as name, labels and value.
QJsonArray parsedByPrometheusClient(const QString& path, QString& errors)
{
    // Prints one JSON array of every sample so the C++ side can inspect parse results without its
    // own parser.
    const QString script = QStringLiteral(R"(
import json, sys
from prometheus_client.parser import text_string_to_metric_families
text = open(sys.argv[1], encoding="utf-8").read()
out = []
for family in text_string_to_metric_families(text):
    for sample in family.samples:
        out.append({"family": family.name, "type": family.type, "name": sample.name,
                    "labels": sample.labels, "value": sample.value})
print(json.dumps(out))
)");
    QProcess python;
    // The Debian package installs for the system interpreter, whatever else is first on PATH.
    python.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), script, path});
    // Waits at most 30 seconds; an interpreter that cannot start or fails to parse shows up
    // through the exit checks below.
    python.waitForFinished(30000);
    errors = QString::fromUtf8(python.readAllStandardError());
    if (python.exitStatus() != QProcess::NormalExit || python.exitCode() != 0)
        return {};
    return QJsonDocument::fromJson(python.readAllStandardOutput()).array();
}

// Returns the first sample whose name matches and, when a label is given, whose label value
// matches too; if none match, an empty object whose value reads back as 0.
QJsonObject sampleNamed(const QJsonArray& samples, const QString& name, const QString& label = {},
                        const QString& labelValue = {})
{
    for (const QJsonValue& sample : samples) {
        const QJsonObject object = sample.toObject();
        if (object.value(QStringLiteral("name")).toString() == name &&
            (label.isEmpty() || object.value(QStringLiteral("labels")).toObject().value(label).toString() == labelValue))
            return object;
    }
    return {};
}
} // namespace

TEST(StatusFileTextTest, TheStatusFile_ParsesWithThePrometheusClientParser_AwkwardNamesIncluded)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // A fixed time keeps every timestamp in the expectations exact.
    const QDateTime now = QDateTime::fromSecsSinceEpoch(1700000100, Qt::UTC);
    HealthMetrics metrics;
    // Umlaut, double quotes, backslash and spaces check that label values are escaped so the
    // parser reads them back unchanged.
    const QString awkward = QStringLiteral("Büro \"2\" \\ Ost");
    // The values come back as waiting 3, oldest file age 125 seconds, 12 printed and 4 failed
    // attempts in the assertions below.
    metrics.folders[QStringLiteral("OFFICE")] = {3, now.addSecs(-125), 12, 4};
    metrics.folders[awkward] = {0, {}, 1, 0};
    metrics.lastCycleEnd = now;
    metrics.lastCycleMs = 2250;
    metrics.cycles = 40;
    const std::vector<ActiveCondition> conditions{
        {{ConditionKind::PrinterProblem, QStringLiteral("Office"), QStringLiteral("media-empty-error"), QStringLiteral("Out of paper")}, now.addSecs(-60)},
        {{ConditionKind::RemovalFailing, QStringLiteral("/base/X/line\nbreak.txt"), {}, {}}, now.addSecs(-10)},
    };

    StatusFile file(dir.filePath(QStringLiteral("Trelvo.prom")));
    ASSERT_TRUE(file.write(statusFileText(metrics, conditions, now)));
    // After writing, only the status file is in the folder: the write leaves no temporary file
    // behind.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("Trelvo.prom")}) << "no temporary file left";

    QString errors;
    const QJsonArray samples = parsedByPrometheusClient(file.path(), errors);
    ASSERT_FALSE(samples.isEmpty()) << "python3-prometheus-client (scripts/install-deps.sh): " << errors.toStdString();

    EXPECT_EQ(sampleNamed(samples, QStringLiteral("trelvo_files_waiting"), QStringLiteral("folder"), QStringLiteral("OFFICE")).value(QStringLiteral("value")).toDouble(), 3);
    EXPECT_EQ(sampleNamed(samples, QStringLiteral("trelvo_files_waiting"), QStringLiteral("folder"), awkward).value(QStringLiteral("value")).toDouble(), 0);
    EXPECT_EQ(sampleNamed(samples, QStringLiteral("trelvo_oldest_waiting_file_age_seconds"), QStringLiteral("folder"), QStringLiteral("OFFICE"))
                  .value(QStringLiteral("value")).toDouble(), 125);
    const QJsonObject printed = sampleNamed(samples, QStringLiteral("trelvo_files_printed_total"), QStringLiteral("folder"), QStringLiteral("OFFICE"));
    EXPECT_EQ(printed.value(QStringLiteral("type")).toString(), QStringLiteral("counter"));
    EXPECT_EQ(printed.value(QStringLiteral("value")).toDouble(), 12);
    EXPECT_EQ(sampleNamed(samples, QStringLiteral("trelvo_print_attempts_failed_total"), QStringLiteral("folder"), QStringLiteral("OFFICE"))
                  .value(QStringLiteral("value")).toDouble(), 4);
    EXPECT_EQ(sampleNamed(samples, QStringLiteral("trelvo_last_cycle_end_timestamp_seconds")).value(QStringLiteral("value")).toDouble(), 1700000100);
    // 2250 ms becomes 2.25 seconds in the duration metric.
    EXPECT_EQ(sampleNamed(samples, QStringLiteral("trelvo_last_cycle_duration_seconds")).value(QStringLiteral("value")).toDouble(), 2.25);
    // Two active conditions, so the problem count is 2.
    EXPECT_EQ(sampleNamed(samples, QStringLiteral("trelvo_problems")).value(QStringLiteral("value")).toDouble(), 2);

    const QJsonObject removal = sampleNamed(samples, QStringLiteral("trelvo_problem_since_timestamp_seconds"), QStringLiteral("kind"),
                                            QStringLiteral("removal_failing"));
    EXPECT_EQ(removal.value(QStringLiteral("labels")).toObject().value(QStringLiteral("subject")).toString(), QStringLiteral("/base/X/line\nbreak.txt"));
    // The removal condition began 10 seconds before now: 1700000100 − 10 = 1700000090.
    EXPECT_EQ(removal.value(QStringLiteral("value")).toDouble(), 1700000090);
    const QJsonObject paper = sampleNamed(samples, QStringLiteral("trelvo_problem_since_timestamp_seconds"), QStringLiteral("kind"),
                                          QStringLiteral("printer_problem"));
    EXPECT_EQ(paper.value(QStringLiteral("labels")).toObject().value(QStringLiteral("reason")).toString(), QStringLiteral("media-empty-error"));
}

TEST(StatusFileTest, ReplacesTheWholeFile_AndFailsWhereItCannotWrite)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    StatusFile file(dir.filePath(QStringLiteral("Trelvo.prom")));
    ASSERT_TRUE(file.write("trelvo_cycles_total 1\nlonger old content\n"));
    // The second, shorter write must not leave the tail of the longer first one behind.
    ASSERT_TRUE(file.write("trelvo_cycles_total 2\n"));
    QFile written(file.path());
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.readAll(), QByteArray("trelvo_cycles_total 2\n"));

    StatusFile nowhere(dir.filePath(QStringLiteral("missing/Trelvo.prom")));
    // The folder does not exist, so the write reports failure instead of creating it.
    EXPECT_FALSE(nowhere.write("trelvo_cycles_total 1\n"));
}
