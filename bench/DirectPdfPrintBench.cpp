// Times a 1000-page PDF printed through the PDF module against `lp` of the same file, and the memory it takes.
#include "engine/DirectPdfPrinting.h"
#include "core/Kernel.h"
#include "engine/PdfModule.h"
#include "platform/linux/DlPdfLibraryLoader.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// A pass needs the module's median time to be at most 1.1 times that of lp (an lp median of 200 ms
// allows 220 ms) and a peak resident size under 100 MB.
constexpr int pageCount = 1000;
constexpr double allowedRatio = 1.1;
constexpr double allowedPeakMb = 100;

// Pages after the first need newPage because the writer starts with one page; each page gets a
// rectangle inset 200 device units and a centred label, and success is decided by end(), which
// finishes the file.
bool writeDocument(const QString& path)
{
    QPdfWriter writer(path);
    QPainter painter;
    if (!painter.begin(&writer))
        return false;
    const QRect page = painter.viewport();
    for (int number = 1; number <= pageCount; ++number) {
        if (number > 1)
            writer.newPage();
        painter.drawRect(page.adjusted(200, 200, -200, -200));
        painter.drawText(page, Qt::AlignCenter, QStringLiteral("Page %1 of %2").arg(number).arg(pageCount));
    }
    return painter.end();
}

// The peak resident size of this process, in kB ("VmHWM"), and its reset (Linux "clear_refs" 5).
long peakResidentKb()
{
    // A line such as "VmHWM:   51234 kB" yields 51234: the label is cut off, the rest trimmed and
    // the first word taken; -1 is returned when the file cannot be read or has no such line.
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').first().toLong();
    return -1;
}

bool resetPeakResident()
{
    QFile clearRefs(QStringLiteral("/proc/self/clear_refs"));
    // Success requires exactly one byte to have been written.
    return clearRefs.open(QIODevice::WriteOnly) && clearRefs.write("5") == 1;
}

void waitUntilQueueIdle(const QString& queue)
{
    // Checks up to 600 times, 100 ms apart (about 60 s plus the run time of lpstat), and returns
    // as soon as the queue lists no jobs; once the limit is reached it returns anyway and the
    // round goes on.
    for (int i = 0; i < 600; ++i) {
        QProcess lpstat;
        lpstat.start(QStringLiteral("lpstat"), {QStringLiteral("-o"), queue});
        lpstat.waitForFinished();
        if (lpstat.readAllStandardOutput().trimmed().isEmpty())
            return;
        QThread::msleep(100);
    }
}

// Sorts its own copy; with an even count it takes the upper middle (four values give index 2), and
// it is never empty because rounds is at least 1.
double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

int main(int argc, char** argv)
{
    // An explicitly named platform still takes precedence.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    const QString queue = args.size() > 1 ? args[1] : qEnvironmentVariable("TRELVO_CUPS_RAW_QUEUE");
    // A ROUNDS argument that is not a number converts to 0 and leads to the usage message.
    const int rounds = args.size() > 2 ? args[2].toInt() : 7;
    if (queue.isEmpty() || rounds < 1) {
        std::fprintf(stderr, "usage: %s QUEUE [ROUNDS]  (or set TRELVO_CUPS_RAW_QUEUE)\n", argv[0]);
        return 2;
    }

    // The temporary directory and the document in it are removed when dir goes out of scope at the
    // end of main.
    QTemporaryDir dir;
    const QString name = QStringLiteral("bench-%1-pages.pdf").arg(pageCount);
    const QString path = dir.filePath(name);
    if (!writeDocument(path)) {
        std::fprintf(stderr, "could not write %s\n", qPrintable(path));
        return 2;
    }
    // The document was made in this process; only what printing takes counts.
    const bool peakReset = resetPeakResident();

    Kernel kernel;
    kernel.startDirectory = QStringLiteral(TRELVO_BINARY_DIR "/");
    kernel.reportCallback = [](const QString& message, int) {
        std::fprintf(stderr, "%s\n", qPrintable(message));
    };
    DlPdfLibraryLoader loader;
    PdfModule module(kernel, loader);
    // The reason for a failed load has already been written to standard error through
    // reportCallback.
    if (!module.InitPdfModule())
        return 2;
    DirectPdfPrinting printing(module);
    PrintWayJob job;
    job.path = path;
    job.fileName = name;
    job.printerName = queue;
    job.copies = 1;
    QString message;

    std::vector<double> moduleMs;
    std::vector<double> lpMs;
    // The queue is drained before each timed submission, so neither method's time includes the
    // other's job still being processed.
    for (int round = 0; round < rounds; ++round) {
        waitUntilQueueIdle(queue);
        QElapsedTimer timer;
        timer.start();
        if (!printing.print(job, message)) {
            std::fprintf(stderr, "module: %s\n", qPrintable(message));
            return 2;
        }
        moduleMs.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);

        waitUntilQueueIdle(queue);
        timer.restart();
        QProcess lp;
        lp.start(QStringLiteral("lp"), {QStringLiteral("-s"), QStringLiteral("-d"), queue, QStringLiteral("-t"),
                                        QStringLiteral("lp ") + name, path});
        // The lp run may take at most 60 s; a timeout or a non-zero exit ends the benchmark with
        // 2, like every setup failure.
        if (!lp.waitForFinished(60000) || lp.exitCode() != 0) {
            std::fprintf(stderr, "lp failed: %s\n", lp.readAllStandardError().constData());
            return 2;
        }
        lpMs.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
    }
    waitUntilQueueIdle(queue);

    const double ratio = median(moduleMs) / median(lpMs);
    const double peakMb = static_cast<double>(peakResidentKb()) / 1024.0;
    const qint64 bytes = QFileInfo(path).size();
    std::printf("document: %d pages, %lld bytes; queue %s; %d rounds\n", pageCount, static_cast<long long>(bytes),
                qPrintable(queue), rounds);
    std::printf("module (load + submit): median %.1f ms, min %.1f ms\n", median(moduleMs),
                *std::min_element(moduleMs.begin(), moduleMs.end()));
    std::printf("lp (process + submit):  median %.1f ms, min %.1f ms\n", median(lpMs),
                *std::min_element(lpMs.begin(), lpMs.end()));
    std::printf("time ratio module/lp: %.2f (allowed %.1f)\n", ratio, allowedRatio);
    std::printf("peak resident size while printing: %.1f MB%s (allowed %.0f)\n", peakMb,
                peakReset ? "" : " (whole run: peak could not be reset)", allowedPeakMb);
    // 0 only when both limits are met and 1 when one is missed, so a script can tell a failed
    // limit from a failed setup (2).
    return ratio <= allowedRatio && peakMb < allowedPeakMb ? 0 : 1;
}
