// Jobs straight to an IPP Everywhere printer on 127.0.0.1: raw bytes, PDF files through the PDF module,
// and graphic documents; a printer that hangs fails the job within its time-out.
#include "engine/RawPrinting.h"
#include "platform/linux/DlPdfLibraryLoader.h"
#include "platform/network/NetworkPdfSender.h"
#include "platform/network/RoutingSpooler.h"
#include "platform/qt/QtClock.h"
#include "platform/qt/QtGraphicPrinter.h"
#include "tests/fakes/FakeFileSystem.h"
#include "tests/fakes/FakeSpooler.h"
#include "tests/fakes/TestPdf.h"
#include "tests/network/LocalIppPrinter.h"
#include "tests/network/LocalListener.h"

#include <QElapsedTimer>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The fixture gives each test its own local IPP printer and a RoutingSpooler over fake queues; the
// spooler is declared after queues and clock because members are built in declaration order and it
// keeps references to both.
class IppPrintingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A machine without ippeveprinter skips these tests instead of failing them, since every
        // test here needs the printer process.
        if (!printer.running())
            GTEST_SKIP() << "ippeveprinter (cups-ipp-utils) is not available";
    }

    QtClock clock;
    LocalIppPrinter printer;
    FakeSpooler queues;
    // Connect time-out of 5000 ms; the second value is the longer bound passed to NetworkTimeouts.
    RoutingSpooler spooler{queues, clock, NetworkTimeouts{5000, 10000}};
};

TEST_F(IppPrintingTest, RawFileArrivesByteExact)
{
    FakeFileSystem files;
    // The content is a PostScript header followed by 100000 bytes cycling through the values 0 to
    // 250, so zero bytes and every high byte value must survive the trip unchanged.
    QByteArray content("%!PS-Adobe-3.0\n");
    for (int i = 0; i < 100000; ++i)
        content.append(static_cast<char>(i % 251));
    files.addFile(QStringLiteral("/hot/job.ps"), content);
    const auto file = files.openComplete(QStringLiteral("/hot/job.ps"));
    RawPrinting raw(spooler);
    QString message;
    // The job that arrives must be the content followed by the single byte 4, the trailer given
    // here as "[4]"; the message is filled on failure and shown with the assertion.
    ASSERT_TRUE(raw.print(*file, printer.address(), QStringLiteral("job.ps"), {}, QByteArrayLiteral("[4]"), 1, message))
        << message.toStdString();
    // Waits up to the default 10 seconds for ippeveprinter to keep one job file in its spool
    // folder.
    const QList<QByteArray> jobs = printer.jobs(1);
    ASSERT_EQ(jobs.size(), 1);
    EXPECT_EQ(jobs.front(), content + QByteArray("\x04", 1));

    // After a job the routing spooler can report a driver for the printer's address, so the
    // address is now known to it.
    const auto details = spooler.driverAndPort(printer.address());
    ASSERT_TRUE(details.has_value());
    EXPECT_FALSE(details->driver.isEmpty());
}

TEST_F(IppPrintingTest, PdfFileAndGraphicDocumentArriveAsPdf)
{
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("two.pdf"));
    ASSERT_TRUE(TestPdf::write(pdf, 2));
    // The PDF module is loaded from the build directory; a null module fails the test here rather
    // than crashing on the calls below.
    const auto module = DlPdfLibraryLoader().load(QStringLiteral(TRELVO_BINARY_DIR "/pdfhandler.bin"));
    ASSERT_NE(module, nullptr);
    ASSERT_EQ(module->loadFromFile(pdf, {}), 1);
    const int options = module->printOptions(1, 1, QStringLiteral("Trelvo two.pdf"));
    EXPECT_NE(module->printDocument(printer.address(), 1, 999, options), 0);

    // The graphic printer sends through NetworkPdfSender, so a drawing made with it reaches the
    // IPP printer as a PDF document.
    NetworkPdfSender sender(clock);
    QtGraphicPrinter graphic({}, &sender);
    graphic.setPrinterAddress(printer.address());
    graphic.setTitle(QStringLiteral("picture.png"));
    ASSERT_TRUE(graphic.beginDoc()) << graphic.errorString().toStdString();
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(Qt::red);
    // The 40 by 30 picture is drawn stretched into a 4000 by 3000 rectangle, a page-sized area.
    graphic.drawImage(QRect(0, 0, 4000, 3000), image);
    ASSERT_TRUE(graphic.endDoc()) << graphic.errorString().toStdString();

    // Jobs come back oldest first: the PDF file must arrive byte for byte as it lies on disk,
    // while the drawing only has to be a PDF.
    const QList<QByteArray> jobs = printer.jobs(2);
    ASSERT_EQ(jobs.size(), 2);
    QFile original(pdf);
    ASSERT_TRUE(original.open(QIODevice::ReadOnly));
    EXPECT_EQ(jobs.at(0), original.readAll());
    EXPECT_TRUE(jobs.at(1).startsWith("%PDF-"));
}

TEST_F(IppPrintingTest, DocumentsOnAnAppSocketPrinterFailClearly)
{
    LocalListener socketPrinter(LocalListener::Mode::Receive);
    NetworkPdfSender sender(clock);
    QtGraphicPrinter graphic({}, &sender);
    graphic.setPrinterAddress(QStringLiteral("socket://127.0.0.1:%1").arg(socketPrinter.port()));
    ASSERT_TRUE(graphic.beginDoc());
    EXPECT_FALSE(graphic.endDoc());
    EXPECT_TRUE(graphic.errorString().contains(QStringLiteral("raw files only"))) << graphic.errorString().toStdString();
}

TEST_F(IppPrintingTest, HangingOrRefusingIppPrinterFailsWithinItsTimeOut)
{
    // A spooler with 500 ms time-outs meets two printers: a listener that accepts and never reads,
    // and a port where the connection is refused.
    RoutingSpooler impatient(queues, clock, NetworkTimeouts{500, 500});
    LocalListener hanging(LocalListener::Mode::AcceptOnly);
    for (const int port : {hanging.port(), LocalListener::refusingPort()}) {
        SCOPED_TRACE(port);
        FakeFileSystem files;
        files.addFile(QStringLiteral("/hot/job.prn"), "abc");
        const auto file = files.openComplete(QStringLiteral("/hot/job.prn"));
        RawPrinting raw(impatient);
        QString message;
        QElapsedTimer took;
        took.start();
        EXPECT_FALSE(raw.print(*file, QStringLiteral("ipp://127.0.0.1:%1/ipp/print").arg(port),
                               QStringLiteral("job.prn"), {}, {}, 1, message));
        // Wall time, not the program clock: 4000 ms leaves room above the 500 ms time-outs while
        // still catching a wait that ignores them.
        EXPECT_LT(took.elapsed(), 4000);
        EXPECT_TRUE(message.startsWith(QStringLiteral("ERROR while printing on ipp://127.0.0.1:"))) << message.toStdString();
        // A ": " after the start of the message shows a reason follows the address.
        EXPECT_GT(message.indexOf(QStringLiteral(": ")), 0) << message.toStdString();
    }
}

} // namespace
