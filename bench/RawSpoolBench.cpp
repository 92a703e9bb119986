// Spools a large file through the raw path and, in the same run, the same file with `lp -o raw`;
// prints both times, their ratio and the peak memory of the process. Purges the queue's jobs.
#include "engine/RawPrinting.h"
#include "platform/linux/CupsSpooler.h"
#include "platform/linux/LinuxFileSystem.h"
#include "platform/qt/QtClock.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// Peak resident set size of this process so far; on Linux getrusage reports ru_maxrss in
// kibibytes, and as a peak it never falls between calls.
long peakRssKiB()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// Writes size bytes to path in 1 MiB blocks; returns false if the file cannot be opened or any
// write fails.
bool writeSample(const QString& path, qint64 size)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QByteArray block(1 << 20, '\0');
    // Each byte depends on its position, so the block is not one repeated value.
    for (int i = 0; i < block.size(); ++i)
        block[i] = static_cast<char>((i * 31 + i / 251) % 256);
    for (qint64 written = 0; written < size; written += block.size()) {
        // The last block is cut to what remains: with a size of 2.5 MiB the third write is 0.5
        // MiB.
        if (file.write(block.constData(), std::min<qint64>(block.size(), size - written)) < 0)
            return false;
    }
    return true;
}

/// Waits until the capture backend stored the job titled title, removes it, and tells whether it was whole.
bool arrivedWhole(const QString& captureDir, const QString& title, qint64 expectedSize)
{
    // Matches a name of digits, a hyphen and the exact title, e.g. "17-bench-raw-4242-0"; escaping
    // keeps every character of the title literal.
    const QRegularExpression name(QStringLiteral("^(\\d+)-") + QRegularExpression::escape(title) + u'$');
    // 600000 ms: the wait gives up after ten minutes and reports the job as not whole.
    QDeadlineTimer deadline(600000);
    while (!deadline.hasExpired()) {
        for (const QFileInfo& entry : QDir(captureDir).entryInfoList(QDir::Files)) {
            const QRegularExpressionMatch match = name.match(entry.fileName());
            if (!match.hasMatch())
                continue;
            // Only the first matching file is judged, by its size at this moment; it is removed
            // whether whole or not, so it cannot match again.
            const bool whole = entry.size() == expectedSize;
            QFile::remove(entry.filePath());
            return whole;
        }
        // Polls the directory every 50 ms.
        QThread::msleep(50);
    }
    return false;
}

/// Drops the scheduler's copies of the queue's finished jobs (it keeps them a day by default), so
/// repeated runs do not fill the spool with hundreds of megabytes each.
void purgeQueue(const QString& queue)
{
    // cancel -a cancels every job on the queue and -x also purges their files; the exit status is
    // ignored.
    QProcess::execute(QStringLiteral("cancel"), {QStringLiteral("-a"), QStringLiteral("-x"), queue});
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    // For an even count this takes the upper middle: of four sorted times, index 2, the third.
    return values[values.size() / 2];
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    // A positional argument overrides the environment variable; with no arguments both come from
    // the environment.
    const QString queue = args.value(1, qEnvironmentVariable("TRELVO_CUPS_RAW_QUEUE"));
    const QString captureDir = args.value(2, qEnvironmentVariable("TRELVO_CUPS_CAPTURE_DIR"));
    const qint64 megabytes = args.value(3, QStringLiteral("200")).toLongLong();
    const int rounds = args.value(4, QStringLiteral("3")).toInt();
    if (queue.isEmpty() || captureDir.isEmpty() || megabytes <= 0 || rounds <= 0) {
        std::fprintf(stderr, "usage: %s [QUEUE CAPTURE_DIR [MEGABYTES [ROUNDS]]]\n"
                             "  (or set TRELVO_CUPS_RAW_QUEUE and TRELVO_CUPS_CAPTURE_DIR)\n", argv[0]);
        return 2;
    }

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("bench.prn"));
    // 200 MB by default, i.e. 209715200 bytes; arrivedWhole compares each capture against this
    // size.
    const qint64 size = megabytes * 1024 * 1024;
    if (!dir.isValid() || !writeSample(path, size)) {
        std::fprintf(stderr, "cannot write the sample file\n");
        return 1;
    }
    // Taken after the sample is written, so the reported growth shows only what the spooling
    // rounds added to the peak.
    const long baselineKiB = peakRssKiB();

    QtClock clock;
    LinuxFileSystem files(clock);
    CupsSpooler spooler;
    RawPrinting raw(spooler);
    std::vector<double> ourSeconds;
    std::vector<double> lpSeconds;
    for (int round = 0; round < rounds; ++round) {
        const QString ourTitle = QStringLiteral("bench-raw-%1-%2").arg(QCoreApplication::applicationPid()).arg(round);
        // Opened anew each round; a null result is reported as a raw printing failure below.
        const auto file = files.openComplete(path);
        QString message;
        QElapsedTimer timer;
        timer.start();
        if (!file || !raw.print(*file, queue, ourTitle, {}, {}, 1, message)) {
            std::fprintf(stderr, "raw printing failed: %s\n", qPrintable(message));
            return 1;
        }
        // The raw time covers only the print call, not the capture's arrival, just as the lp time
        // covers only the lp process until it exits.
        ourSeconds.push_back(timer.nsecsElapsed() / 1e9);
        if (!arrivedWhole(captureDir, ourTitle, size)) {
            std::fprintf(stderr, "the raw job did not arrive whole\n");
            return 1;
        }

        const QString lpTitle = QStringLiteral("bench-lp-%1-%2").arg(QCoreApplication::applicationPid()).arg(round);
        timer.restart();
        // The same file goes through lp -o raw under its own title, so the two captures are told
        // apart by name.
        if (QProcess::execute(QStringLiteral("lp"), {QStringLiteral("-d"), queue, QStringLiteral("-o"),
                                                     QStringLiteral("raw"), QStringLiteral("-t"), lpTitle, path}) != 0) {
            std::fprintf(stderr, "lp failed\n");
            return 1;
        }
        lpSeconds.push_back(timer.nsecsElapsed() / 1e9);
        if (!arrivedWhole(captureDir, lpTitle, size)) {
            std::fprintf(stderr, "the lp job did not arrive whole\n");
            return 1;
        }
        purgeQueue(queue);
        std::printf("round %d: raw path %.3f s, lp -o raw %.3f s\n", round + 1, ourSeconds.back(), lpSeconds.back());
    }

    const double ours = median(ourSeconds);
    const double lp = median(lpSeconds);
    // A ratio above 1 means the raw path was slower than lp.
    std::printf("file %lld MB, median of %d rounds: raw path %.3f s, lp -o raw %.3f s, ratio %.2f (target <= 1.10)\n",
                static_cast<long long>(megabytes), rounds, ours, lp, ours / lp);
    std::printf("peak memory: %ld KiB before spooling, %ld KiB after (growth %ld KiB)\n", baselineKiB, peakRssKiB(),
                peakRssKiB() - baselineKiB);
    return 0;
}
