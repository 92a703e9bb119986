// The capture queues of the CUPS test environment and the jobs their backend stored.
#pragma once

#include <QList>
#include <QString>

struct CaptureQueues {
    QString raw;
    QString filtered;
    QString captureDir;

    /// From the environment scripts/test-env/cups.sh sets up; incomplete when run without it.
    static CaptureQueues fromEnvironment();
    bool complete() const { return !raw.isEmpty() && !filtered.isEmpty() && !captureDir.isEmpty(); }
};

struct CapturedJob {
    int jobId;
    QString path;
    QByteArray bytes() const;
};

/// The stored jobs titled title, by job id.
QList<CapturedJob> capturedJobs(const QString& captureDir, const QString& title);
/// Waits (really, up to two minutes) until count jobs titled title are stored.
QList<CapturedJob> waitForCapturedJobs(const QString& captureDir, const QString& title, int count);
