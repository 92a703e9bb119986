// Prints one image file through bitmap printing to a CUPS queue and waits until the capture
// directory holds the job; prints the time and the job's size. Run under /usr/bin/time -v for the
// peak memory (bench/graphic-print.sh does, and compares with lp).
#include "engine/BitmapPrinting.h"
#include "core/PrinterConfig.h"
#include "core/MessagePump.h"
#include "platform/qt/QtClock.h"
#include "platform/qt/QtEventPump.h"
#include "platform/qt/QtGraphicPrinter.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QThread>

#include <cstdio>

namespace {
/// The capture backend names each job "<job id>-<title>".
QFileInfo waitForCapture(const QString& captureDir, const QString& title)
{
    // Polls every 20 ms for up to 300000 ms (five minutes) and matches on the suffix, since the
    // job id in front is not known; on timeout it returns an empty QFileInfo, whose exists() is
    // false.
    QDeadlineTimer deadline(300000);
    while (!deadline.hasExpired()) {
        for (const QFileInfo& entry : QDir(captureDir).entryInfoList(QDir::Files)) {
            if (entry.fileName().endsWith(QLatin1Char('-') + title))
                return entry;
        }
        QThread::msleep(20);
    }
    return {};
}
} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    // Exactly three arguments are required, because the program name is counted as well.
    if (args.size() != 4) {
        std::fprintf(stderr, "usage: %s QUEUE CAPTURE_DIR IMAGE_FILE\n", argv[0]);
        return 2;
    }
    const QString queue = args[1];
    const QString captureDir = args[2];
    const QFileInfo image(args[3]);

    QtClock clock;
    QtEventPump events;
    MessagePump pump(events, clock);
    QtGraphicPrinter printer;
    // The queue is looked up in Qt's printer list, then selected, so that measurePage reads that
    // queue's resolution and paper size into the record.
    const qsizetype index = printer.printers().indexOf(queue);
    if (index < 0) {
        std::fprintf(stderr, "no printer %s\n", qPrintable(queue));
        return 2;
    }
    printer.setPrinterIndex(int(index));
    const PageMeasure measure = printer.measurePage();
    PrinterConfig record;
    record.printerName = queue;
    record.dpiX = measure.dpiX;
    record.dpiY = measure.dpiY;
    record.widthMm = measure.widthMm;
    record.heightMm = measure.heightMm;

    BitmapPrinting printing(printer, pump);
    QElapsedTimer timer;
    timer.start();
    QString message;
    if (!printing.print({image.filePath(), image.fileName(), queue, record, 1, false}, message)) {
        std::fprintf(stderr, "%s\n", qPrintable(message));
        return 1;
    }
    // Covers only the time until print returns; the later elapsed() also includes waiting for the
    // job to reach the capture directory.
    const qint64 submittedMs = timer.elapsed();
    // The title prefix has to match the one bitmap printing gives its job, or the wait runs out.
    const QFileInfo job = waitForCapture(captureDir, QStringLiteral("Trelvo bitmap printout: ") + image.fileName());
    if (!job.exists()) {
        std::fprintf(stderr, "the job never arrived in %s\n", qPrintable(captureDir));
        return 1;
    }
    std::printf("submitted_ms=%lld captured_ms=%lld job_bytes=%lld job=%s\n", static_cast<long long>(submittedMs),
                static_cast<long long>(timer.elapsed()), static_cast<long long>(job.size()),
                qPrintable(job.filePath()));
    return 0;
}
