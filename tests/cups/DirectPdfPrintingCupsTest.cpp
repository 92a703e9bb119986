// Direct PDF printing end to end: the real module file, loaded with dlopen, printing to the capture queues.
#include "engine/DirectPdfPrinting.h"
#include "core/Kernel.h"
#include "engine/PdfModule.h"
#include "platform/linux/DlPdfLibraryLoader.h"
#include "tests/fakes/CaptureQueue.h"
#include "tests/fakes/TestPdf.h"

#include <QFile>
#include <QProcess>
#include <QRectF>
#include <QRegularExpression>
#include <QSizeF>
#include <QTemporaryDir>
#include <QUuid>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace {

// Empty bytes for a missing or unreadable file, so a comparison with captured bytes then fails.
QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Bounding box of what is drawn on each page of a PostScript or PDF file, in points.
QList<QRectF> drawnBoxes(const QString& path)
{
    // Ghostscript's bbox device prints one %%HiResBoundingBox line per page on standard error.
    // -dSAFER restricts file access while it reads the capture.
    QProcess gs;
    gs.start(QStringLiteral("gs"), {QStringLiteral("-q"), QStringLiteral("-dBATCH"), QStringLiteral("-dNOPAUSE"),
                                    QStringLiteral("-dSAFER"), QStringLiteral("-sDEVICE=bbox"), path});
    // A run longer than two minutes yields no boxes, which the caller's count check catches.
    if (!gs.waitForFinished(120000))
        return {};
    QList<QRectF> boxes;
    // The four numbers are the lower-left and upper-right corners in points.
    const QRegularExpression line(QStringLiteral("%%HiResBoundingBox: ([\\d.]+) ([\\d.]+) ([\\d.]+) ([\\d.]+)"));
    auto matches = line.globalMatch(QString::fromLatin1(gs.readAllStandardError()));
    while (matches.hasNext()) {
        const QRegularExpressionMatch m = matches.next();
        boxes.append(QRectF(QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()),
                            QPointF(m.captured(3).toDouble(), m.captured(4).toDouble())));
    }
    return boxes;
}

// The paper size of a PostScript job's first page, in points.
QSizeF paperSize(const QByteArray& postScript)
{
    // Only a box starting at 0 0 matches. The first match is taken as the first page's paper. No
    // match gives an empty size, which the caller asserts against.
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("%%PageBoundingBox: 0 0 (\\d+) (\\d+)")).match(QString::fromLatin1(postScript));
    return m.hasMatch() ? QSizeF(m.captured(1).toDouble(), m.captured(2).toDouble()) : QSizeF();
}

class DirectPdfPrintingCupsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_queues = CaptureQueues::fromEnvironment();
        if (!m_queues.complete())
            GTEST_SKIP() << "no CUPS capture queues: run through scripts/test.sh";
        ASSERT_TRUE(m_dir.isValid());
        // InitPdfModule reads m_kernel, so startDirectory must be set before the call. On failure,
        // the kernel's message is printed.
        m_kernel.startDirectory = QStringLiteral(TRELVO_BINARY_DIR "/");
        ASSERT_TRUE(m_module.InitPdfModule()) << m_kernel.kernelMessage.toStdString();
    }

    // A file name no earlier run has used, so old captures cannot answer for this one.
    bool print(const QString& path, const QString& queue, int copies)
    {
        // Each call builds a fresh job and clears m_message, so a message left over from an
        // earlier print can't satisfy a later check.
        PrintWayJob job;
        job.path = path;
        job.fileName = QFileInfo(path).fileName();
        job.printerName = queue;
        job.copies = copies;
        m_message.clear();
        return m_printing.print(job, m_message);
    }

    QString uniqueName(const char* stem) const
    {
        // The name ends in .pdf and becomes part of the job title "Trelvo <name>" that the tests
        // wait for.
        return QString::fromUtf8(stem) + u'-' + QUuid::createUuid().toString(QUuid::Id128).left(12) +
               QStringLiteral(".pdf");
    }

    QTemporaryDir m_dir;
    CaptureQueues m_queues;
    Kernel m_kernel;
    DlPdfLibraryLoader m_loader;
    // Members are built in declaration order. m_kernel and m_loader exist before m_module, and
    // m_module exists before m_printing, which is built from it.
    PdfModule m_module{m_kernel, m_loader};
    DirectPdfPrinting m_printing{m_module};
    QString m_message;
};

TEST_F(DirectPdfPrintingCupsTest, EachCopyIsAJobTitledByTheFileCarryingThePdfItself)
{
    // A name beyond ASCII crosses the module boundary as UTF-16 and reaches CUPS as UTF-8.
    const QString name = uniqueName("report-Übersicht");
    const QString path = m_dir.filePath(name);
    // Three pages, so the page count of each captured copy shows the whole file arrived.
    ASSERT_TRUE(TestPdf::write(path, 3));

    ASSERT_TRUE(print(path, m_queues.raw, 2)) << m_message.toStdString();

    // Each copy is its own job titled "Trelvo " plus the file name, so two copies mean two stored
    // jobs.
    const QList<CapturedJob> jobs = waitForJobs(m_queues.captureDir, QStringLiteral("Trelvo ") + name, 2);
    ASSERT_EQ(jobs.size(), 2);
    // Different ids show two jobs rather than one job stored twice.
    EXPECT_NE(jobs[0].jobId, jobs[1].jobId);
    for (const CapturedJob& job : jobs) {
        // On the raw queue the captured bytes must be exactly the PDF file's bytes.
        EXPECT_EQ(capturedBytes(job), fileBytes(path));
        EXPECT_EQ(pdfInfo(job.path).pages, 3);
    }
}

TEST_F(DirectPdfPrintingCupsTest, FileThatDoesNotLoadSendsNothing)
{
    const QString open = m_dir.filePath(QStringLiteral("open.pdf"));
    ASSERT_TRUE(TestPdf::write(open, 1));
    struct Case {
        const char* stem;
        std::function<bool(const QString&)> make;
    };
    const Case cases[] = {
        {"locked", [&](const QString& path) { return TestPdf::encrypt(open, path, QStringLiteral("user-secret")); }},
        {"truncated",
         [&](const QString& path) { return QFile::copy(open, path) && TestPdf::truncate(path, 0.6); }},
        {"letter",
         [](const QString& path) {
             QFile file(path);
             return file.open(QIODevice::WriteOnly) && file.write("plain text, not a PDF\n") > 0;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stem);
        const QString name = uniqueName(c.stem);
        const QString path = m_dir.filePath(name);
        ASSERT_TRUE(c.make(path));

        // A file that won't load must be refused before anything is sent: print returns false and
        // the message is fixed.
        EXPECT_FALSE(print(path, m_queues.raw, 2));
        EXPECT_EQ(m_message, QStringLiteral("ERROR PDF-file couldn't be loaded"));
        // The source file must still exist after the failed print.
        EXPECT_TRUE(QFile::exists(path));

        // Jobs leave the queue in order: once a later one is out, an earlier one would be too.
        const QString followUp = uniqueName("follow-up");
        ASSERT_TRUE(QFile::copy(open, m_dir.filePath(followUp)));
        ASSERT_TRUE(print(m_dir.filePath(followUp), m_queues.raw, 1));
        ASSERT_EQ(waitForJobs(m_queues.captureDir, QStringLiteral("Trelvo ") + followUp, 1).size(), 1);
        // Checked only after the follow-up has been stored, so a job from the failed print would
        // already have shown up.
        EXPECT_TRUE(capturedJobs(m_queues.captureDir, QStringLiteral("Trelvo ") + name).isEmpty());
    }
}

TEST_F(DirectPdfPrintingCupsTest, FilteredQueuePrintsPagesOneTo999)
{
    const QString name = uniqueName("long");
    const QString path = m_dir.filePath(name);
    // 1200 pages, beyond the 999 the filtered queue is expected to receive.
    ASSERT_TRUE(TestPdf::write(path, 1200));

    ASSERT_TRUE(print(path, m_queues.filtered, 1)) << m_message.toStdString();

    const QList<CapturedJob> jobs = waitForJobs(m_queues.captureDir, QStringLiteral("Trelvo ") + name, 1);
    ASSERT_EQ(jobs.size(), 1);
    const QByteArray postScript = capturedBytes(jobs[0]);
    // Counts the page markers in the PostScript the filter produced: exactly 999, so pages past
    // 999 are dropped.
    EXPECT_EQ(postScript.count("\n%%Page: "), 999);
}

TEST_F(DirectPdfPrintingCupsTest, FilteredQueueFitsTurnsAndCentresPages)
{
    // Pages of another shape than the paper: each must end up whole on it, turned to suit, centred.
    struct Case {
        const char* stem;
        QSizeF pagePoints;
    };
    const Case cases[] = {
        {"square", QSizeF(1000, 1000)},
        {"wide", QSizeF(1400, 600)},
        {"small", QSizeF(200, 300)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stem);
        const QString name = uniqueName(c.stem);
        const QString path = m_dir.filePath(name);
        // One page at the case's size in points, so the drawn box is that page scaled onto the
        // paper.
        ASSERT_TRUE(TestPdf::write(path, 1, QPageSize(c.pagePoints, QPageSize::Point)));

        ASSERT_TRUE(print(path, m_queues.filtered, 1)) << m_message.toStdString();

        const QList<CapturedJob> jobs = waitForJobs(m_queues.captureDir, QStringLiteral("Trelvo ") + name, 1);
        ASSERT_EQ(jobs.size(), 1);
        const QSizeF media = paperSize(capturedBytes(jobs[0]));
        ASSERT_FALSE(media.isEmpty());
        const QList<QRectF> boxes = drawnBoxes(jobs[0].path);
        ASSERT_EQ(boxes.size(), 1);
        const QRectF drawn = boxes[0];
        // Landscape page sizes are transposed to portrait to match the expected turn: 1400 by 600
        // becomes 600 by 1400, a ratio of about 0.43.
        const QSizeF page = c.pagePoints.width() > c.pagePoints.height() ? c.pagePoints.transposed() : c.pagePoints;
        // 3 points allow for rounding in the filter and in Ghostscript's box.
        const double tolerance = 3;
        // Turned to portrait like the paper, the frame keeps the page's proportions...
        EXPECT_NEAR(drawn.width() / drawn.height(), page.width() / page.height(), 0.02);
        // ...lies on the paper and fills it in one direction...
        EXPECT_GE(drawn.left(), -tolerance);
        EXPECT_GE(drawn.top(), -tolerance);
        EXPECT_LE(drawn.right(), media.width() + tolerance);
        EXPECT_LE(drawn.bottom(), media.height() + tolerance);
        // One side must reach 85% of the paper. A page merely placed at its own size fails this
        // unless it already nearly fills the paper.
        EXPECT_GT(std::max(drawn.width() / media.width(), drawn.height() / media.height()), 0.85);
        // ...and is centred.
        EXPECT_NEAR(drawn.left(), media.width() - drawn.right(), tolerance);
        EXPECT_NEAR(drawn.top(), media.height() - drawn.bottom(), tolerance);
    }
}

} // namespace
