// The queue's own paper is asked for once it is needed, so a raw job costs no look-up.
#include "platform/qt/QtGraphicPrinter.h"

#include "platform/network/IppJobName.h"
#include "platform/network/NetworkPdfSender.h"

#include <QAbstractTextDocumentLayout>
#include <QDir>
#include <QPdfWriter>
#include <QPrinterInfo>
#include <QTemporaryFile>
#include <QTextDocument>

#include <cups/cups.h>

#include <cmath>

// Without a name source, the system's printer list is used; the network sender may be null, and
// then printing to an address fails in handOver.
QtGraphicPrinter::QtGraphicPrinter(std::function<QStringList()> printerNames, NetworkPdfSender* network)
    : m_printerNames(printerNames ? std::move(printerNames) : &QPrinterInfo::availablePrinterNames), m_network(network)
{
}

QtGraphicPrinter::~QtGraphicPrinter()
{
    discardDocument();
}

QStringList QtGraphicPrinter::printers() const
{
    // Asked anew on every call, so indexes always refer to the current list.
    return m_printerNames();
}

void QtGraphicPrinter::setPrinterIndex(int index)
{
    const QStringList names = printers();
    // Ignored while a document is open or when the index is outside the current list; a valid
    // index drops any address and marks the paper for a new look-up.
    if (printing() || index < 0 || index >= names.size())
        return;
    m_index = index;
    m_address.clear();
    m_printer.setPrinterName(names.at(index));
    m_paperKnown = false;
}

void QtGraphicPrinter::useQueuePaper() const
{
    // Runs once per chosen queue, since setPrinterIndex resets the flag; it is const so the
    // measuring methods can call it.
    if (m_paperKnown)
        return;
    // The flag is set before the look-up, so a queue without a valid paper is not asked again.
    m_paperKnown = true;
    // The printer object keeps the paper it had before (the locale's); the queue's own default is
    // what CUPS would otherwise fit the page onto. A queue without a driver names none.
    const QPageSize paper = QPrinterInfo::printerInfo(m_printer.printerName()).defaultPageSize();
    if (paper.isValid())
        m_printer.setPageSize(paper);
}

void QtGraphicPrinter::setPrinterAddress(const QString& address)
{
    if (printing())
        return;
    // Any queue choice is replaced; handOver takes the network path whenever the address is not
    // empty.
    m_index = -1;
    m_address = address;
    // No queue describes the printer's paper: documents are laid out on the system's default paper.
    const QPageSize paper = QPrinterInfo::defaultPrinter().defaultPageSize();
    m_printer.setPrinterName(QString());
    // Falls back to A4 when there is no default printer or it names no paper.
    m_printer.setPageSize(paper.isValid() ? paper : QPageSize(QPageSize::A4));
}

void QtGraphicPrinter::setOrientation(Orientation orientation)
{
    if (printing())
        return;
    m_printer.setPageOrientation(orientation == Orientation::Landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
}

GraphicPrinter::Orientation QtGraphicPrinter::orientation() const
{
    return m_printer.pageLayout().orientation() == QPageLayout::Landscape ? Orientation::Landscape
                                                                          : Orientation::Portrait;
}

bool QtGraphicPrinter::beginDoc()
{
    // Order matters: the file must be open before the writer, the queue's paper known before the
    // layout is copied, and the painter begun last; any failure leaves no document open and sets
    // an error text.
    m_error.clear();
    if (printing()) {
        m_error = QStringLiteral("a document is already open");
        return false;
    }
    // QTemporaryFile replaces the X's to make a unique name, and the file is removed when m_file
    // is reset.
    m_file = std::make_unique<QTemporaryFile>(QDir::tempPath() + QStringLiteral("/trelvo-XXXXXX.pdf"));
    if (!m_file->open()) {
        m_error = QStringLiteral("no temporary file for the print-out (%1)").arg(m_file->errorString());
        m_file.reset();
        return false;
    }
    useQueuePaper();
    m_writer = std::make_unique<QPdfWriter>(m_file.get());
    m_writer->setResolution(m_printer.resolution());
    m_writer->setPageLayout(m_printer.pageLayout());
    // Captured now, so a later title change does not rename this job.
    m_documentTitle = m_title;
    m_writer->setTitle(m_documentTitle);
    m_writer->setCreator(QStringLiteral("Trelvo"));
    if (!m_painter.begin(m_writer.get())) {
        m_error = QStringLiteral("the print-out for %1 could not be started").arg(m_printer.printerName());
        discardDocument();
        return false;
    }
    return true;
}

bool QtGraphicPrinter::newPage()
{
    // Fails with an error when no document is open or the writer cannot add a page.
    if (!printing() || !m_writer->newPage()) {
        m_error = QStringLiteral("no new page could be started");
        return false;
    }
    return true;
}

bool QtGraphicPrinter::endDoc()
{
    if (!printing())
        return false;
    // Ending the painter finishes the PDF; flushing puts its bytes in the file before CUPS or the
    // network sender reads it by name.
    const bool written = m_painter.end() && m_file->flush();
    if (!written)
        m_error = QStringLiteral("the print-out could not be written (%1)").arg(m_file->errorString());
    // The file is handed over only when it was fully written, and is discarded afterwards in every
    // case, so endDoc always closes the document.
    const bool handed = written && handOver(*m_file);
    discardDocument();
    return handed;
}

bool QtGraphicPrinter::handOver(QTemporaryFile& file)
{
    // A set address sends the PDF through the network sender, whose reason text replaces the
    // default one when sending fails.
    if (!m_address.isEmpty()) {
        QString reason = QStringLiteral("no network printing in this program");
        if (m_network && m_network->send(m_address, file, m_documentTitle, std::nullopt, reason))
            return true;
        m_error = QStringLiteral("the print job could not be handed to %1 (%2)").arg(m_address, reason);
        return false;
    }
    // The page was laid out on this paper: the filters print it as it is, never fitted onto another.
    const QByteArray media = m_printer.pageLayout().pageSize().key().toUtf8();
    cups_option_t* options = nullptr;
    int optionCount = cupsAddOption("media", media.constData(), 0, &options);
    optionCount = cupsAddOption("print-scaling", "none", optionCount, &options);
    // CUPS_HTTP_DEFAULT uses the default server connection; a job id of 0 means failure, which
    // cupsLastErrorString explains.
    const int job = cupsPrintFile2(CUPS_HTTP_DEFAULT, m_printer.printerName().toUtf8().constData(),
                                   file.fileName().toLocal8Bit().constData(), ippJobName(m_documentTitle).constData(),
                                   optionCount, options);
    // The options are freed whether or not the job was accepted.
    cupsFreeOptions(optionCount, options);
    if (job == 0)
        m_error = QStringLiteral("the print job could not be handed to %1 (%2)")
                      .arg(m_printer.printerName(), QString::fromUtf8(cupsLastErrorString()));
    return job != 0;
}

void QtGraphicPrinter::abortDoc()
{
    discardDocument();
}

void QtGraphicPrinter::discardDocument()
{
    if (m_painter.isActive())
        m_painter.end();
    // The writer is destroyed before the file it writes into.
    m_writer.reset();
    m_file.reset();
}

void QtGraphicPrinter::drawImage(const QRect& target, const QImage& image)
{
    if (!printing())
        return;
    // Faxes, scans and palette images are mostly text and lines, which JPEG would smear; photos
    // keep the far smaller JPEG encoding.
    const bool fewColours = image.depth() <= 8 || image.format() == QImage::Format_Grayscale16;
    m_painter.setRenderHint(QPainter::LosslessImageRendering, fewColours);
    m_painter.drawImage(target, image);
}

PageMeasure QtGraphicPrinter::measurePage() const
{
    useQueuePaper();
    // Measured upright: the portrait printable width and height in whole millimetres, rounded down
    // (199.9 gives 199), plus the printer's logical DPI.
    QPageLayout upright = m_printer.pageLayout();
    upright.setOrientation(QPageLayout::Portrait);
    const QRectF printable = upright.paintRect(QPageLayout::Millimeter);
    return {int(std::floor(printable.width())), int(std::floor(printable.height())), m_printer.logicalDpiX(),
            m_printer.logicalDpiY()};
}

QPaintDevice& QtGraphicPrinter::textLayoutDevice()
{
    // Text laid out on this device uses the queue's paper and resolution, so its pages match what
    // drawTextPage later paints.
    useQueuePaper();
    return m_printer;
}

QSizeF QtGraphicPrinter::printablePageDots() const
{
    useQueuePaper();
    // The printable area in printer dots at the printer's resolution, in the current orientation.
    return m_printer.pageLayout().paintRectPixels(m_printer.resolution()).size();
}

void QtGraphicPrinter::drawTextPage(const QTextDocument& document, int pageIndex)
{
    if (!printing())
        return;
    const QSizeF page = document.pageSize();
    // The document is laid out as one tall strip: with 1000-high pages, page 2 is shifted up by
    // 2000 and clipped to that band.
    const QRectF view(0, pageIndex * page.height(), page.width(), page.height());
    m_painter.save();
    m_painter.translate(0, -view.top());
    m_painter.setClipRect(view);
    QAbstractTextDocumentLayout::PaintContext context;
    context.clip = view;
    // Text is drawn black whatever the application's palette says.
    context.palette.setColor(QPalette::Text, Qt::black);
    document.documentLayout()->draw(&m_painter, context);
    // Undoes the shift and clip, so the next page's drawing starts from an untouched painter.
    m_painter.restore();
}
