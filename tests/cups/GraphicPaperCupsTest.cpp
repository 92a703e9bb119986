// The graphic printer on a queue with a driver: the page is laid out on the queue's own default paper
// and printed at the size it was drawn, whatever paper the locale would have given.
#include "platform/qt/QtGraphicPrinter.h"
#include "tests/fakes/CaptureQueue.h"

#include <QPrinter>
#include <QPrinterInfo>
#include <QUuid>

#include <gtest/gtest.h>

namespace {

constexpr int dotsPerInch = 1200;
constexpr double pointsPerInch = 72.0;

TEST(GraphicPaperCupsTest, AnInchDrawnIsAnInchOnTheQueuesDefaultPaper)
{
    const CaptureQueues queues = CaptureQueues::fromEnvironment();
    if (!queues.complete())
        GTEST_SKIP() << "no CUPS capture queues: run through scripts/test.sh";
    const QPageSize queuePaper = QPrinterInfo::printerInfo(queues.filtered).defaultPageSize();
    ASSERT_TRUE(queuePaper.isValid());
    // Only a queue whose paper differs from what the printer object starts with shows a rescaled page.
    ASSERT_FALSE(queuePaper.isEquivalentTo(QPrinter(QPrinter::HighResolution).pageLayout().pageSize()))
        << "give " << queues.filtered.toStdString() << " another default paper (lpadmin -o media=...) for this test";

    QtGraphicPrinter printer;
    const qsizetype index = printer.printers().indexOf(queues.filtered);
    ASSERT_GE(index, 0);
    printer.setPrinterIndex(int(index));
    const QSizeF paper = queuePaper.size(QPageSize::Point);
    // What the printer setup measures is that paper's printable part, never more.
    const PageMeasure measure = printer.measurePage();
    EXPECT_EQ(measure.dpiX, dotsPerInch);
    EXPECT_GT(measure.widthMm, 0);
    EXPECT_LE(measure.widthMm, queuePaper.size(QPageSize::Millimeter).width());
    EXPECT_LE(measure.heightMm, queuePaper.size(QPageSize::Millimeter).height());
    EXPECT_GT(measure.heightMm, queuePaper.size(QPageSize::Millimeter).height() - 30);

    // A long title in two-byte characters: cut below 255 octets, not replaced by "Untitled".
    const QString tag = QUuid::createUuid().toString(QUuid::Id128).left(16);
    const QString title = tag + QString(150, QChar(0x0436));
    printer.setTitle(title);
    ASSERT_TRUE(printer.beginDoc()) << printer.errorString().toStdString();
    QImage black(10, 10, QImage::Format_RGB32);
    black.fill(Qt::black);
    const QSizeF printable = printer.printablePageDots();
    const QRect square(int(printable.width() / 2) - dotsPerInch / 2, int(printable.height() / 2) - dotsPerInch / 2,
                       dotsPerInch, dotsPerInch);
    printer.drawImage(square, black);
    ASSERT_TRUE(printer.endDoc()) << printer.errorString().toStdString();

    // The capture keeps the first 200 octets of the title: the tag and 92 of its letters.
    const QList<CapturedJob> jobs = waitForJobs(queues.captureDir, title.left(16 + 92), 1);
    ASSERT_EQ(jobs.size(), 1) << "no job titled with the cut title";
    const QRectF inked = inkedBoundingBox(jobs.front().path);
    ASSERT_FALSE(inked.isNull());
    EXPECT_NEAR(inked.width(), pointsPerInch, 0.5);
    EXPECT_NEAR(inked.height(), pointsPerInch, 0.5);
    // Nor moved: drawn in the middle of the printable part, it sits in the middle of the paper (the test
    // queue's generic driver keeps equal margins on opposite sides).
    EXPECT_NEAR(inked.center().x(), paper.width() / 2, 1.0);
    EXPECT_NEAR(inked.center().y(), paper.height() / 2, 1.0);
}

} // namespace
