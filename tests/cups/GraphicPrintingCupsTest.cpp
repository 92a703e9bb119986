// Images and text through the real graphic printer to the CUPS capture queue: the PDF jobs that
// arrive, their titles, page counts and orientation.
#include "engine/BitmapPrinting.h"
#include "core/PrinterConfig.h"
#include "engine/TextPrinting.h"
#include "core/MessagePump.h"
#include "platform/qt/QtGraphicPrinter.h"
#include "tests/fakes/CaptureQueue.h"
#include "tests/fakes/FakeClock.h"
#include "tests/fakes/FakeEventPump.h"
#include "tests/fakes/FakeMainView.h"
#include "tests/fakes/TiffFixture.h"

#include <QFile>
#include <QTemporaryDir>
#include <QUuid>

#include <gtest/gtest.h>

namespace {
// The fixture selects the raw capture queue on the real QtGraphicPrinter and builds the
// PrinterConfig from that printer's own page measure. Bitmap and text printing therefore lay out
// pages on the sheet the printer reports. A random tag keeps each test's file names apart from
// those of earlier runs.
class GraphicPrintingCupsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const CaptureQueues queues = CaptureQueues::fromEnvironment();
        m_queue = queues.raw;
        m_captureDir = queues.captureDir;
        // The test is skipped when either the queue name or the capture directory is empty, so the
        // later waits never poll an empty path.
        if (m_queue.isEmpty() || m_captureDir.isEmpty())
            GTEST_SKIP() << "no CUPS capture queue: run through scripts/test.sh";
        // indexOf gives -1 when the queue is not listed. The assertion stops SetUp before
        // setPrinterIndex could get a negative index.
        const qsizetype index = m_printer.printers().indexOf(m_queue);
        ASSERT_GE(index, 0) << "the graphic printer does not list " << m_queue.toStdString();
        m_printer.setPrinterIndex(int(index));
        // The record as the printer setup measures it from the same printer.
        const PageMeasure measure = m_printer.measurePage();
        m_record.printerName = m_queue;
        m_record.copies = 1;
        m_record.dpiX = measure.dpiX;
        m_record.dpiY = measure.dpiY;
        m_record.widthMm = measure.widthMm;
        m_record.heightMm = measure.heightMm;
        // Every file name is new, so the jobs of earlier runs never count.
        m_tag = QUuid::createUuid().toString(QUuid::Id128).left(8);
    }

    // The tag is the first 8 of the 32 hex digits of an Id128 UUID, so name("wide.png") yields "<8
    // hex digits>-wide.png".
    QString name(const char* base) const { return m_tag + QLatin1Char('-') + QLatin1StringView(base); }

    // Failures are recorded with EXPECT_TRUE because gtest's ASSERT_* macros only work in
    // functions returning void. The path is returned either way.
    QString writeFile(const QString& fileName, const QByteArray& content) const
    {
        QFile file(m_dir.filePath(fileName));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
        return file.fileName();
    }

    // A failed ASSERT_TRUE here returns only from this helper, not from the calling test.
    void printBitmap(const QString& fileName, int copies)
    {
        QString message;
        ASSERT_TRUE(m_bitmaps.print({m_dir.filePath(fileName), fileName, m_queue, m_record, copies, false}, message))
            << message.toStdString();
    }

    // Every text job carries the same fixed title, so file names cannot tell runs apart. The
    // helper counts the matching jobs first, waits for that count plus copies, and keeps only the
    // new ones. For example, with 3 earlier jobs and 2 copies it waits for 5 and returns entries 3
    // and 4.
    QList<CapturedJob> printTextAndWait(const QString& fileName, const QByteArray& content, int copies)
    {
        const int before = int(capturedJobs(m_captureDir, textTitle).size());
        QString message;
        EXPECT_TRUE(m_texts.print({writeFile(fileName, content), fileName, m_queue, m_record, copies, false}, message))
            << message.toStdString();
        return waitForJobs(m_captureDir, textTitle, before + copies).mid(before);
    }

    // A square page has equal sides and counts as portrait.
    static bool isLandscape(const PdfInfo& info) { return info.pageSize.width() > info.pageSize.height(); }

    const QString textTitle = QStringLiteral("Trelvo text printout");
    QString m_queue;
    QString m_captureDir;
    QString m_tag;
    QTemporaryDir m_dir;
    PrinterConfig m_record;
    FakeClock m_clock;
    // Members are built in declaration order. The clock, events and pump come before the printing
    // parts that take references to them.
    FakeEventPump m_events{m_clock};
    MessagePump m_pump{m_events, m_clock};
    FakeMainView m_view;
    QtGraphicPrinter m_printer;
    BitmapPrinting m_bitmaps{m_printer, m_pump};
    TextPrinting m_texts{m_printer, m_view, m_clock};
};

TEST_F(GraphicPrintingCupsTest, ImagesArriveAsOneDocumentWithTheirPagesAndOrientation)
{
    struct Case {
        QString fileName;
        int copies;
        int pages;
        bool landscape;
        /// How the PDF carries the pixels: photos as JPEG, grey scans losslessly.
        QString encoding;
    };
    // A 1200 x 800 photo is wider than tall, so it is expected as one landscape page.
    const QString wide = name("wide.png");
    QImage photo(1200, 800, QImage::Format_RGB32);
    photo.fill(QColor(200, 120, 40));
    ASSERT_TRUE(photo.save(m_dir.filePath(wide), "PNG"));
    const QString scan = name("scan.tif");
    // The middle page of the three-page scan is wider than tall, while the other two are taller
    // than wide.
    ASSERT_TRUE(writeTiff(m_dir.filePath(scan), {{greyImage(800, 1100, 10), 100, 100},
                                                 {greyImage(1100, 800, 60), 100, 100},
                                                 {greyImage(800, 1100, 120), 100, 100}}));
    // A bilevel page with white as its first colour, as faxes come.
    const QString fax = name("fax.bmp");
    QImage bilevel(800, 1100, QImage::Format_Mono);
    bilevel.setColorTable({qRgb(255, 255, 255), qRgb(0, 0, 0)});
    // fill(0) paints every pixel with colour-table entry 0, which is white. setPixel(..., 1) then
    // marks black dots.
    bilevel.fill(0);
    for (int y = 100; y < 1000; y += 40) {
        // Rows start every 40 pixels from y = 100 to 980, with a dot on every third x. The offset
        // (x * 7) % 23 ranges over 0..22, so the lowest dot is at 980 + 22 = 1002, inside the
        // 1100-pixel height.
        for (int x = 50; x < 750; x += 3)
            bilevel.setPixel(x, y + (x * 7) % 23, 1);
    }
    ASSERT_TRUE(bilevel.save(m_dir.filePath(fax), "BMP"));
    // Two copies of the three-page scan are expected as one document of 6 pages, not as two jobs.
    // QStringList(c.pages, c.encoding) repeats the encoding once per page.
    const Case cases[] = {{wide, 1, 1, true, QStringLiteral("jpeg")},
                          {scan, 2, 6, false, QStringLiteral("image")},
                          {fax, 1, 1, false, QStringLiteral("image")}};
    for (const Case& c : cases) {
        // Names the file in every failure message raised inside this iteration.
        SCOPED_TRACE(c.fileName.toStdString());
        printBitmap(c.fileName, c.copies);
        // Because the file name carries this test's tag, waiting for a single job with this title
        // finds only this run's job.
        const QString title = QStringLiteral("Trelvo bitmap printout: ") + c.fileName;
        const QList<CapturedJob> jobs = waitForJobs(m_captureDir, title, 1);
        ASSERT_EQ(jobs.size(), 1);
        const PdfInfo info = pdfInfo(jobs.front().path);
        ASSERT_TRUE(info.valid);
        EXPECT_EQ(info.pages, c.pages);
        EXPECT_EQ(isLandscape(info), c.landscape) << info.pageSize.width() << " x " << info.pageSize.height();
        EXPECT_EQ(info.title, title);
        EXPECT_EQ(pdfImageEncodings(jobs.front().path), QStringList(c.pages, c.encoding));
    }
}

// The second TIFF page is flagged as missing its data, so the whole document must be dropped
// rather than printed as one page.
TEST_F(GraphicPrintingCupsTest, DiscardedDocumentNeverReachesTheQueue)
{
    const QString cut = name("cut.tif");
    TiffPage missing(greyImage(400, 500, 20), 100, 100);
    missing.dataMissing = true;
    ASSERT_TRUE(writeTiff(m_dir.filePath(cut), {{greyImage(400, 500, 10), 100, 100}, missing}));
    QString message;
    EXPECT_FALSE(m_bitmaps.print({m_dir.filePath(cut), cut, m_queue, m_record, 1, false}, message));
    // printing() being false shows the failed print left no document open on the printer.
    EXPECT_FALSE(m_printer.printing());

    // The queue keeps its order: once a later job is captured, the discarded one would be too.
    const QString later = name("later.png");
    ASSERT_TRUE(greyImage(100, 100, 50).save(m_dir.filePath(later), "PNG"));
    printBitmap(later, 1);
    ASSERT_EQ(waitForJobs(m_captureDir, QStringLiteral("Trelvo bitmap printout: ") + later, 1).size(), 1);
    // No wait is needed here: once the later job has been captured, the queue order rules out the
    // discarded one arriving afterwards.
    EXPECT_TRUE(capturedJobs(m_captureDir, QStringLiteral("Trelvo bitmap printout: ") + cut).isEmpty());
}

TEST_F(GraphicPrintingCupsTest, OpenDocumentKeepsTheTitleItWasBegunWith)
{
    const QString first = name("first");
    const QString second = name("second");
    // The title is the bare tagged name, with no printout prefix, so the capture is looked up by
    // that name alone.
    m_printer.setTitle(first);
    ASSERT_TRUE(m_printer.beginDoc()) << m_printer.errorString().toStdString();
    m_printer.drawImage(QRect(0, 0, 100, 100), greyImage(10, 10, 0));
    // The title is changed while the document is open; only the title set before beginDoc may
    // reach the queue.
    m_printer.setTitle(second);
    ASSERT_TRUE(m_printer.endDoc()) << m_printer.errorString().toStdString();
    EXPECT_EQ(waitForJobs(m_captureDir, first, 1).size(), 1);
    EXPECT_TRUE(capturedJobs(m_captureDir, second).isEmpty());
}

TEST_F(GraphicPrintingCupsTest, TextAndRtfArriveAsOneJobPerCopy)
{
    // Two copies of plain text must arrive as two separate jobs.
    const QList<CapturedJob> plain = printTextAndWait(name("notes.txt"), "Hello from a hot folder.\n", 2);
    ASSERT_EQ(plain.size(), 2);
    const QList<CapturedJob> rtf =
        printTextAndWait(name("letter.rtf"), "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\fs24 {\\b Dear} reader\\par}", 1);
    ASSERT_EQ(rtf.size(), 1);
    // plain + rtf joins both lists, so the three jobs are checked alike.
    for (const CapturedJob& job : plain + rtf) {
        const PdfInfo info = pdfInfo(job.path);
        ASSERT_TRUE(info.valid) << job.path.toStdString();
        EXPECT_EQ(info.pages, 1);
        EXPECT_EQ(info.title, textTitle);
    }
}

TEST_F(GraphicPrintingCupsTest, LongTextRunsOverSeveralPages)
{
    QByteArray text;
    // 300 lines at the roughly 70 per page stated below round up to 5 pages.
    for (int line = 1; line <= 300; ++line)
        text += "This is line " + QByteArray::number(line) + " of a long plain text file.\n";
    const QList<CapturedJob> jobs = printTextAndWait(name("long.txt"), text, 1);
    ASSERT_EQ(jobs.size(), 1);
    const PdfInfo info = pdfInfo(jobs.front().path);
    ASSERT_TRUE(info.valid);
    // About 70 lines of 10 pt text fit a page.
    EXPECT_GE(info.pages, 4);
    // The bounds 4 and 6 leave one page of slack either way for font metrics.
    EXPECT_LE(info.pages, 6);
}
} // namespace
