/*
 * Reads the CUPS test queue names and the capture directory from the environment, and finds the
 * jobs the capture backend stored as files. capturedJobs lists the directory once.
 * waitForCapturedJobs polls it until enough jobs appear or the time runs out.
 */
#include "tests/cups/CaptureQueues.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QThread>

#include <algorithm>

CaptureQueues CaptureQueues::fromEnvironment()
{
    // An unset variable gives an empty string, which complete() treats as missing.
    return {qEnvironmentVariable("TRELVO_CUPS_RAW_QUEUE"), qEnvironmentVariable("TRELVO_CUPS_FILTERED_QUEUE"),
            qEnvironmentVariable("TRELVO_CUPS_CAPTURE_DIR")};
}

QByteArray CapturedJob::bytes() const
{
    QFile file(path);
    // An unreadable or vanished file yields empty bytes rather than an error.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QList<CapturedJob> capturedJobs(const QString& captureDir, const QString& title)
{
    // The backend stores each job as "<job id>-<title>".
    static const QRegularExpression name(QStringLiteral("^(\\d+)-(.*)$"));
    QList<CapturedJob> jobs;
    for (const QFileInfo& entry : QDir(captureDir).entryInfoList(QDir::Files)) {
        const QRegularExpressionMatch match = name.match(entry.fileName());
        // The title must match in full. In "12-a-b" the id is 12 and the title is "a-b", so titles
        // that contain dashes still match.
        if (match.hasMatch() && match.captured(2) == title)
            jobs.append({match.captured(1).toInt(), entry.filePath()});
    }
    // Sorting by id puts the lowest job id first, whatever order the directory listing had.
    std::sort(jobs.begin(), jobs.end(), [](const auto& a, const auto& b) { return a.jobId < b.jobId; });
    return jobs;
}

QList<CapturedJob> waitForCapturedJobs(const QString& captureDir, const QString& title, int count)
{
    QDeadlineTimer deadline(120000);
    QList<CapturedJob> jobs = capturedJobs(captureDir, title);
    // Polls every 50 ms for up to 120 s. On timeout it returns whatever was found, which may be
    // fewer than count jobs.
    while (jobs.size() < count && !deadline.hasExpired()) {
        QThread::msleep(50);
        jobs = capturedJobs(captureDir, title);
    }
    return jobs;
}
