// The jobs a CUPS capture queue wrote into its directory ("<job id>-<title>"), and what pdfinfo
// says about a captured PDF.
#pragma once

#include <QList>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>

struct CapturedJob {
    int jobId = 0;
    QString path;
};

/// Jobs with this title, oldest first.
QList<CapturedJob> capturedJobs(const QString& captureDir, const QString& title);
/// Waits up to two minutes until count jobs with this title are there.
QList<CapturedJob> waitForJobs(const QString& captureDir, const QString& title, int count);

struct PdfInfo {
    bool valid = false;
    int pages = 0;
    /// The first page, in points.
    QSizeF pageSize;
    QString title;
};

PdfInfo pdfInfo(const QString& path);

/// The capture queues scripts/test-env/cups.sh exports; empty when run without it.
struct CaptureQueues {
    QString raw;
    QString filtered;
    QString captureDir;

    static CaptureQueues fromEnvironment();
    bool complete() const { return !raw.isEmpty() && !filtered.isEmpty() && !captureDir.isEmpty(); }
};

/// The bytes the capture backend stored for the job.
QByteArray capturedBytes(const CapturedJob& job);

/// What ghostscript's bbox device finds inked on the first page of a captured PostScript or PDF job, in
/// points from the bottom left; null when it cannot tell.
QRectF inkedBoundingBox(const QString& path);

/// The encoding of every image in a PDF, in page order, as pdfimages names it ("jpeg", "image", ...).
QStringList pdfImageEncodings(const QString& path);
