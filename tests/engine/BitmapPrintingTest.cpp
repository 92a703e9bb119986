// Image files on the recording printer: placement, orientation, pages, copies and the failures
// that must keep the file for another attempt.
#include "engine/BitmapPrinting.h"

#include "core/PrinterConfig.h"
#include "core/MessagePump.h"
#include "tests/fakes/FakeClock.h"
#include "tests/fakes/FakeEventPump.h"
#include "tests/fakes/FakeGraphicPrinter.h"
#include "tests/fakes/TiffFixture.h"

#include <QFile>
#include <QImageWriter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

namespace {
using Orientation = GraphicPrinter::Orientation;

// The record is passed twice, once for its printer name and once whole.
PrintWayJob jobFor(const QString& path, const PrinterConfig& record, int copies)
{
    return {path, QFileInfo(path).fileName(), record.printerName, record, copies, false};
}

// An A4 page at 600 dpi measures 4960 x 7015 dots in portrait (210 / 25.4 * 600 and 297 / 25.4 *
// 600, rounded down), and 7015 x 4960 in landscape.
PrinterConfig a4At600Dpi()
{
    PrinterConfig record;
    record.printerName = QStringLiteral("Office");
    record.copies = 1;
    record.dpiX = record.dpiY = 600;
    record.widthMm = 210;
    record.heightMm = 297;
    return record;
}

// The fake clock drives the event pump and the message pump, so waits pass in simulated time and
// none takes real time. Members are built in declaration order: m_clock before m_events and
// m_pump, and m_printer before m_printing.
class BitmapPrintingTest : public ::testing::Test {
public:
    QString path(const QString& name) const { return m_dir.filePath(name); }

    QString writeImage(const QString& name, const QImage& image, const char* format) const
    {
        QImageWriter writer(path(name), format);
        EXPECT_TRUE(writer.write(image)) << writer.errorString().toStdString();
        return path(name);
    }

    QString writeBytes(const QString& name, const QByteArray& bytes) const
    {
        QFile file(path(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path(name);
    }

    QString writeTiffPages(const QString& name, const std::vector<TiffPage>& pages) const
    {
        EXPECT_TRUE(writeTiff(path(name), pages));
        return path(name);
    }

    QString jpeg(const char* name, int width, int height)
    {
        return writeImage(QString::fromLatin1(name), greyImage(width, height, 128), "jpeg");
    }
    QString png(const char* name, int width, int height)
    {
        return writeImage(QString::fromLatin1(name), greyImage(width, height, 128), "png");
    }
    QString tiff(const char* name, int width, int height, int dpiX, int dpiY)
    {
        return writeTiffPages(QString::fromLatin1(name), {{greyImage(width, height, 128), dpiX, dpiY}});
    }

    // The message is cleared first, so a check in a loop never sees text left over from the
    // previous case.
    bool print(const QString& file, const PrinterConfig& record, int copies = 1)
    {
        m_message.clear();
        return m_printing.print(jobFor(file, record, copies), m_message);
    }

    QTemporaryDir m_dir;
    FakeClock m_clock;
    FakeEventPump m_events{m_clock};
    MessagePump m_pump{m_events, m_clock};
    FakeGraphicPrinter m_printer;
    BitmapPrinting m_printing{m_printer, m_pump};
    QString m_message;
};

/// Qt writes no GIF; this is a whole one-pixel GIF file.
QByteArray onePixelGif()
{
    static const char bytes[] = "GIF89a\x01\x00\x01\x00\x80\x00\x00\xff\xff\xff\x00\x00\x00!\xf9\x04\x01\x00"
                                "\x00\x00\x00,\x00\x00\x00\x00\x01\x00\x01\x00\x00\x02\x02"
                                "D\x01\x00;";
    // The size leaves out only the literal's terminating NUL. Passing an explicit size keeps the
    // NUL bytes inside the data, where a length found by strlen would stop early.
    return QByteArray(bytes, sizeof(bytes) - 1);
}

// makeFile writes the image into the fixture's directory, adjust changes the A4 record, and
// orientation and target are what the single drawing must show.
struct PlacementCase {
    const char* name;
    std::function<QString(BitmapPrintingTest&)> makeFile;
    std::function<void(PrinterConfig&)> adjust;
    Orientation orientation;
    QRect target;
};

TEST_F(BitmapPrintingTest, PlacesEachPageAsTheRecordSays)
{
    // Without a fit flag, an image is drawn at its pixel size when it fits the page and is shrunk
    // only when it does not.
    const auto none = [](PrinterConfig&) {};
    // Worked targets follow. Fitting 1000 x 800 on a landscape page takes min(7015 / 1000, 4960 /
    // 800) = 6.2, giving 6200 x 4960. Shrinking 6000 x 9000 takes 7015 / 9000, giving 4676 x 7015.
    // The fax page is 1728 * 600 / 204 = 5082 by 1100 * 600 / 98 = 6734 dots, then scaled by 4960
    // / 5082 to 4960 x 6572. 992 x 1403 is exactly one fifth of the page. A 1 x 1 pixel at 100000
    // dpi is under one dot, is kept at one dot, and fitting then fills the 4960-dot width.
    const PlacementCase cases[] = {
        {"wide JPEG at its natural size", [](auto& t) { return t.jpeg("photo.jpg", 1000, 800); }, none,
         Orientation::Landscape, QRect(0, 0, 1000, 800)},
        {"wide JPEG fitted to the page", [](auto& t) { return t.jpeg("photo.jpeg", 1000, 800); },
         [](PrinterConfig& r) { r.fitToPage = 1; }, Orientation::Landscape, QRect(0, 0, 6200, 4960)},
        {"a partial extension still finds the JPEG loader", [](auto& t) { return t.jpeg("photo.jp", 1000, 800); },
         none, Orientation::Landscape, QRect(0, 0, 1000, 800)},
        {"large PNG shrunk without fitToPage", [](auto& t) { return t.png("poster.png", 6000, 9000); }, none,
         Orientation::Portrait, QRect(0, 0, 4676, 7015)},
        {"large PNG with neverScale runs off the page",
         [](auto& t) { return t.png("poster.png", 6000, 9000); },
         [](PrinterConfig& r) {
             // neverScale wins over fitToPage, and it also stops the shrinking an oversized image
             // would otherwise get.
             r.neverScale = 1;
             r.fitToPage = 1;
         },
         Orientation::Portrait, QRect(0, 0, 6000, 9000)},
        {"fax page scaled by its own resolution", [](auto& t) { return t.tiff("fax.g3f", 1728, 1100, 204, 98); },
         none, Orientation::Portrait, QRect(0, 0, 4960, 6572)},
        {"a border of 100 dots frames the fitted image",
         [](auto& t) { return t.jpeg("photo.jpg", 1000, 800); }, [](PrinterConfig& r) {
             // The border takes 100 dots off each side, leaving 6815 x 4760. Fitting 1000 x 800
             // into that takes min(6.815, 5.95) = 5.95, giving 5950 x 4760 at (100, 100).
             r.border = 100;
             r.fitToPage = 2; // any non-zero byte counts
         },
         Orientation::Landscape, QRect(100, 100, 5950, 4760)},
        {"image exactly in the page's proportions fills it",
         [](auto& t) { return t.png("exact.png", 992, 1403); }, [](PrinterConfig& r) { r.fitToPage = 1; },
         Orientation::Portrait, QRect(0, 0, 4960, 7015)},
        {"forcePortrait wins over forceLandscape and a wide image",
         [](auto& t) { return t.jpeg("photo.jpg", 1000, 800); }, [](PrinterConfig& r) {
             // forcePortrait is checked first. For forceLandscape only the value 1 counts, as the
             // case with 2 shows, while fitToPage takes any non-zero value.
             r.forcePortrait = 1;
             r.forceLandscape = 1;
         },
         Orientation::Portrait, QRect(0, 0, 1000, 800)},
        {"forceLandscape turns a tall image", [](auto& t) { return t.png("tall.png", 800, 1000); },
         [](PrinterConfig& r) { r.forceLandscape = 1; }, Orientation::Landscape, QRect(0, 0, 800, 1000)},
        {"a forceLandscape byte of 2 is off", [](auto& t) { return t.png("tall.png", 800, 1000); },
         [](PrinterConfig& r) { r.forceLandscape = 2; }, Orientation::Portrait, QRect(0, 0, 800, 1000)},
        {"a pixel at a far higher resolution still takes a dot",
         [](auto& t) { return t.tiff("dot.tif", 1, 1, 100000, 100000); },
         [](PrinterConfig& r) { r.fitToPage = 1; }, Orientation::Portrait, QRect(0, 0, 4960, 4960)},
        {"BMP", [](auto& t) { return t.writeImage(QStringLiteral("scan.BMP"), greyImage(300, 200, 9), "bmp"); },
         none, Orientation::Landscape, QRect(0, 0, 300, 200)},
        {"GIF", [](auto& t) { return t.writeBytes(QStringLiteral("dot.gif"), onePixelGif()); }, none,
         Orientation::Portrait, QRect(0, 0, 1, 1)},
    };
    // Each case gets its own printer, so documents() always starts empty. The message pump is the
    // fixture's and is shared.
    for (const PlacementCase& c : cases) {
        SCOPED_TRACE(c.name);
        FakeGraphicPrinter printer;
        BitmapPrinting printing(printer, m_pump);
        PrinterConfig record = a4At600Dpi();
        c.adjust(record);
        const QString file = c.makeFile(*this);
        QString message;
        ASSERT_TRUE(printing.print(jobFor(file, record, 1), message))
            << message.toStdString();
        ASSERT_EQ(printer.documents().size(), 1U);
        const auto& document = printer.documents().front();
        EXPECT_TRUE(document.ended);
        // The title is the fixed prefix followed by the bare file name, even for the partial and
        // upper-case extensions.
        EXPECT_EQ(document.title, QStringLiteral("Trelvo bitmap printout: ") + QFileInfo(file).fileName());
        EXPECT_EQ(document.orientation, c.orientation);
        ASSERT_EQ(document.pages.size(), 1U);
        ASSERT_EQ(document.pages.front().drawings.size(), 1U);
        EXPECT_EQ(document.pages.front().drawings.front().target, c.target);
    }
}

// Three 100 x 140 pages at 300 dpi, told apart by their grey levels, printed as two copies.
TEST_F(BitmapPrintingTest, MultiPageTiffCopiesFollowAsFurtherPagesOfOneDocument)
{
    const QString file = writeTiffPages(QStringLiteral("scan.tiff"), {{greyImage(100, 140, 10), 300, 300},
                                                                      {greyImage(100, 140, 20), 300, 300},
                                                                      {greyImage(100, 140, 30), 300, 300}});
    ASSERT_TRUE(print(file, a4At600Dpi(), 2)) << m_message.toStdString();

    ASSERT_EQ(m_printer.documents().size(), 1U);
    const auto& document = m_printer.documents().front();
    EXPECT_TRUE(document.ended);
    EXPECT_EQ(document.title, QStringLiteral("Trelvo bitmap printout: scan.tiff"));
    std::vector<int> levels;
    for (const auto& page : document.pages) {
        ASSERT_EQ(page.drawings.size(), 1U);
        levels.push_back(qGray(page.drawings.front().firstPixel));
        // 300 dpi pages on a 600 dpi printer are drawn twice their pixel size.
        EXPECT_EQ(page.drawings.front().target, QRect(0, 0, 200, 280));
    }
    // The copies are collated: the whole page sequence repeats, rather than each page twice in a
    // row.
    EXPECT_EQ(levels, (std::vector<int>{10, 20, 30, 10, 20, 30}));
}

// The first page is tall and the second wide. Each is fitted, 4960 / 1000 against 7015 / 1400 and
// then 7015 / 1400 against 4960 / 1000, giving 4960 x 6944 and 6944 x 4960.
TEST_F(BitmapPrintingTest, DocumentKeepsTheFirstPagesOrientation)
{
    PrinterConfig record = a4At600Dpi();
    record.fitToPage = 1;
    const QString file = writeTiffPages(
        QStringLiteral("mixed.tif"), {{greyImage(1000, 1400, 10), 600, 600}, {greyImage(1400, 1000, 20), 600, 600}});
    ASSERT_TRUE(print(file, record)) << m_message.toStdString();

    ASSERT_EQ(m_printer.documents().size(), 1U);
    const auto& document = m_printer.documents().front();
    EXPECT_EQ(document.orientation, Orientation::Portrait);
    ASSERT_EQ(document.pages.size(), 2U);
    EXPECT_EQ(document.pages[0].drawings.front().target, QRect(0, 0, 4960, 6944));
    // The landscape page is still measured against the landscape page size.
    EXPECT_EQ(document.pages[1].drawings.front().target, QRect(0, 0, 6944, 4960));
}

TEST_F(BitmapPrintingTest, CopiesOfASingleImageArePagesOfOneDocument)
{
    const QString file = writeImage(QStringLiteral("label.png"), greyImage(50, 80, 70), "png");
    ASSERT_TRUE(print(file, a4At600Dpi(), 3));
    ASSERT_EQ(m_printer.documents().size(), 1U);
    EXPECT_EQ(m_printer.documents().front().pages.size(), 3U);
    // Copies of a single image must not break the printer's call order either.
    EXPECT_EQ(m_printer.misuses(), 0);
}

TEST_F(BitmapPrintingTest, FilesThatGiveNoImageFailWithTheirNameAndPrintNothing)
{
    struct FailureCase {
        const char* name;
        std::function<QString(BitmapPrintingTest&)> makeFile;
        int copies;
        const char* reason;
    };
    // The trailing comma leaves a name that no image loader accepts. The damaged PNG has a valid
    // signature but garbage after it. The empty file fails even with two copies. The TIFF header
    // claims 100000 x 100000 pixels over 4 x 4 of data, and is rejected for its size.
    const FailureCase cases[] = {
        {"in the bitmap list but no loader's",
         [](auto& t) { return t.writeImage(QStringLiteral("scan.bmp,"), greyImage(10, 10, 1), "bmp"); }, 1,
         "no image loader"},
        {"damaged PNG", [](auto& t) { return t.writeBytes(QStringLiteral("broken.png"), "\x89PNG\r\n\x1a\n garbage"); },
         1, "cannot be read"},
        {"empty file with two copies", [](auto& t) { return t.writeBytes(QStringLiteral("empty.gif"), {}); }, 2,
         "cannot be read"},
        {"absurd dimensions",
         [](auto& t) {
             TiffPage page{greyImage(4, 4, 1), 300, 300};
             page.claimedSize = QSize(100000, 100000);
             return t.writeTiffPages(QStringLiteral("huge.tif"), {page});
         },
         1, "100000 x 100000 pixels is too large"},
    };
    for (const FailureCase& c : cases) {
        SCOPED_TRACE(c.name);
        const QString file = c.makeFile(*this);
        // The fixture's printer is shared across these cases, so documents() staying empty also
        // proves that no earlier case left a document behind.
        EXPECT_FALSE(print(file, a4At600Dpi(), c.copies));
        EXPECT_TRUE(m_message.startsWith(QStringLiteral("Image %1 not printed: ").arg(QFileInfo(file).fileName())))
            << m_message.toStdString();
        EXPECT_TRUE(m_message.contains(QLatin1StringView(c.reason))) << m_message.toStdString();
        EXPECT_TRUE(m_printer.documents().empty());
        EXPECT_FALSE(m_printer.printing());
    }
}

// The first page reads, so a document has begun when the second page fails. That document must be
// aborted rather than ended, and the printer must be free again afterwards.
TEST_F(BitmapPrintingTest, UnreadableLaterPageDiscardsTheWholeDocument)
{
    TiffPage broken{greyImage(100, 100, 20), 300, 300};
    broken.dataMissing = true;
    const QString file =
        writeTiffPages(QStringLiteral("cut.tif"), {{greyImage(100, 100, 10), 300, 300}, broken});
    EXPECT_FALSE(print(file, a4At600Dpi()));
    EXPECT_TRUE(m_message.startsWith(QStringLiteral("Image cut.tif not printed: "))) << m_message.toStdString();
    ASSERT_EQ(m_printer.documents().size(), 1U);
    EXPECT_TRUE(m_printer.documents().front().aborted);
    EXPECT_FALSE(m_printer.documents().front().ended);
    EXPECT_FALSE(m_printer.printing());
}

TEST_F(BitmapPrintingTest, UnmeasuredPageFailsInsteadOfPrintingAnEmptyPage)
{
    PrinterConfig record = a4At600Dpi();
    // With no resolution and no page size there is nothing to measure the image against, and the
    // job fails before any document begins.
    record.dpiX = record.dpiY = record.widthMm = record.heightMm = 0;
    const QString file = writeImage(QStringLiteral("label.png"), greyImage(50, 80, 70), "png");
    EXPECT_FALSE(print(file, record));
    EXPECT_TRUE(m_message.contains(QStringLiteral("not measured"))) << m_message.toStdString();
    EXPECT_TRUE(m_printer.documents().empty());
}

TEST_F(BitmapPrintingTest, PrinterRefusingTheDocumentFailsTheJob)
{
    m_printer.failBeginDoc(QStringLiteral("the printer Office refused the document"));
    const QString file = writeImage(QStringLiteral("label.png"), greyImage(50, 80, 70), "png");
    EXPECT_FALSE(print(file, a4At600Dpi()));
    // The printer's own reason comes after the usual "Image ... not printed: " prefix, unchanged.
    EXPECT_EQ(m_message, QStringLiteral("Image label.png not printed: the printer Office refused the document"));
}

TEST_F(BitmapPrintingTest, WaitsForAnotherDocumentToEnd)
{
    const QString file = writeImage(QStringLiteral("label.png"), greyImage(50, 80, 70), "png");
    m_printer.setBusy(true);
    // The fake clock frees the printer once it reaches 3000 ms. The bounds below show the wait
    // checks again within 200 ms of simulated time.
    m_clock.at(3000, [this] { m_printer.setBusy(false); });
    EXPECT_TRUE(print(file, a4At600Dpi())) << m_message.toStdString();
    EXPECT_EQ(m_printer.documents().size(), 1U);
    EXPECT_GE(m_clock.monotonicMs(), 3000);
    EXPECT_LT(m_clock.monotonicMs(), 3200);
}

TEST_F(BitmapPrintingTest, GivesUpAfterTenSecondsOfABusyPrinter)
{
    const QString file = writeImage(QStringLiteral("label.png"), greyImage(50, 80, 70), "png");
    m_printer.setBusy(true);
    EXPECT_FALSE(print(file, a4At600Dpi()));
    // Unlike the other failures, this message names the printer and has no "Image ... not printed"
    // prefix.
    EXPECT_EQ(m_message, QStringLiteral("Printer Office currently busy"));
    EXPECT_TRUE(m_printer.documents().empty());
    // The wait gives up after exactly 10000 ms of simulated time.
    EXPECT_EQ(m_clock.monotonicMs(), 10000);
}
} // namespace
