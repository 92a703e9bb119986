/*
 * Reads back the jobs a capture print queue stored as files named "<job id>-<title>" and inspects
 * them with outside tools: pdfinfo for page count, first page size and title, pdfimages for image
 * encodings, and ghostscript's bbox device for the inked area of the first page. Tests print
 * first, then call waitForJobs, which polls capturedJobs until the expected count appears, then
 * read or inspect each job's path. Each tool runs as a child process with a one-minute limit. A
 * failure yields an empty or invalid result rather than an error.
 */
#include "tests/fakes/CaptureQueue.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QThread>

#include <algorithm>

QList<CapturedJob> capturedJobs(const QString& captureDir, const QString& title)
{
    QList<CapturedJob> jobs;
    // The id is the leading digits and the title is everything after the first dash, so
    // "12-report-a" gives job 12 with title "report-a". Names without a leading number and dash
    // are skipped.
    const QRegularExpression name(QStringLiteral("^(\\d+)-(.*)$"));
    for (const QFileInfo& entry : QDir(captureDir).entryInfoList(QDir::Files)) {
        const QRegularExpressionMatch match = name.match(entry.fileName());
        // The title must match in full, so a job titled "report" is not found under "rep".
        if (match.hasMatch() && match.captured(2) == title)
            jobs.append({match.captured(1).toInt(), entry.filePath()});
    }
    // Sorting by the numeric id rather than by file name puts job 9 before job 10.
    std::sort(jobs.begin(), jobs.end(), [](const auto& a, const auto& b) { return a.jobId < b.jobId; });
    return jobs;
}

QList<CapturedJob> waitForJobs(const QString& captureDir, const QString& title, int count)
{
    // The directory is rescanned every 100 ms for two minutes at most. Whatever was found by then
    // is returned, which may be fewer than count jobs.
    QDeadlineTimer deadline(120000);
    QList<CapturedJob> jobs = capturedJobs(captureDir, title);
    while (jobs.size() < count && !deadline.hasExpired()) {
        QThread::msleep(100);
        jobs = capturedJobs(captureDir, title);
    }
    return jobs;
}

PdfInfo pdfInfo(const QString& path)
{
    QProcess process;
    process.start(QStringLiteral("pdfinfo"), {path});
    // A missing tool, a timeout or a nonzero exit all give a default PdfInfo with valid false.
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        return {};
    PdfInfo info;
    const QString output = QString::fromUtf8(process.readAllStandardOutput());
    // MultilineOption lets ^ and $ anchor at each line of pdfinfo's output rather than at the
    // whole text.
    const QRegularExpression pages(QStringLiteral("^Pages:\\s+(\\d+)$"), QRegularExpression::MultilineOption);
    const QRegularExpression size(QStringLiteral("^Page size:\\s+([\\d.]+) x ([\\d.]+) pts"),
                                  QRegularExpression::MultilineOption);
    const QRegularExpression title(QStringLiteral("^Title:\\s+(.*)$"), QRegularExpression::MultilineOption);
    const auto pagesMatch = pages.match(output);
    const auto sizeMatch = size.match(output);
    // Only the page count and page size decide validity; an absent Title line leaves title empty.
    info.valid = pagesMatch.hasMatch() && sizeMatch.hasMatch();
    info.pages = pagesMatch.captured(1).toInt();
    // A line such as "Page size: 595 x 842 pts" becomes width 595 and height 842, in points.
    info.pageSize = QSizeF(sizeMatch.captured(1).toDouble(), sizeMatch.captured(2).toDouble());
    info.title = title.match(output).captured(1);
    return info;
}

CaptureQueues CaptureQueues::fromEnvironment()
{
    // A variable that is unset leaves its field empty, which complete() then reports.
    return {qEnvironmentVariable("TRELVO_CUPS_RAW_QUEUE"), qEnvironmentVariable("TRELVO_CUPS_FILTERED_QUEUE"),
            qEnvironmentVariable("TRELVO_CUPS_CAPTURE_DIR")};
}

QByteArray capturedBytes(const CapturedJob& job)
{
    QFile file(job.path);
    // A file that cannot be opened gives an empty array, just as an empty capture would.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QStringList pdfImageEncodings(const QString& path)
{
    QProcess process;
    process.start(QStringLiteral("pdfimages"), {QStringLiteral("-list"), path});
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        return {};
    QStringList encodings;
    const QList<QByteArray> lines = process.readAllStandardOutput().split('\n');
    // Two header lines; the ninth column is the encoding.
    for (qsizetype i = 2; i < lines.size(); ++i) {
        // simplified collapses the runs of spaces that align the table, so splitting on one space
        // yields the columns. Shorter lines, such as the trailing empty one, are skipped.
        const QList<QByteArray> columns = lines[i].simplified().split(' ');
        if (columns.size() > 8)
            encodings.append(QString::fromLatin1(columns[8]));
    }
    return encodings;
}

QRectF inkedBoundingBox(const QString& path)
{
    QProcess process;
    // Only page 1 is rendered. BATCH and NOPAUSE keep gs from waiting for input between pages or
    // at the end.
    process.start(QStringLiteral("gs"), {QStringLiteral("-q"), QStringLiteral("-dSAFER"), QStringLiteral("-dBATCH"),
                                         QStringLiteral("-dNOPAUSE"), QStringLiteral("-dFirstPage=1"),
                                         QStringLiteral("-dLastPage=1"), QStringLiteral("-sDEVICE=bbox"), path});
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        return {};
    // The bbox device reports on standard error.
    const QString output = QString::fromUtf8(process.readAllStandardError());
    // The high-resolution line gives fractional coordinates in the order llx lly urx ury.
    const QRegularExpression box(QStringLiteral("^%%HiResBoundingBox: ([\\d.]+) ([\\d.]+) ([\\d.]+) ([\\d.]+)"),
                                 QRegularExpression::MultilineOption);
    const QRegularExpressionMatch match = box.match(output);
    if (!match.hasMatch())
        return {};
    const QPointF bottomLeft(match.captured(1).toDouble(), match.captured(2).toDouble());
    const QPointF topRight(match.captured(3).toDouble(), match.captured(4).toDouble());
    // With y growing upward, bottomLeft fills QRectF's top-left slot, so a box of 10 20 110 220
    // becomes x 10, y 20, width 100, height 200.
    return QRectF(bottomLeft, topRight);
}
