#include "platform/qt/QtGraphicPrinter.h"

#include <QAbstractTextDocumentLayout>
#include <QPrinterInfo>
#include <QTextDocument>

#include <cmath>

QtGraphicPrinter::QtGraphicPrinter()
{
    // A queue without a driver reports itself monochrome; images would come out grey.
    m_printer.setColorMode(QPrinter::Color);
}

QStringList QtGraphicPrinter::printers() const
{
    return QPrinterInfo::availablePrinterNames();
}

void QtGraphicPrinter::setPrinterIndex(int index)
{
    const QStringList names = printers();
    if (printing() || index < 0 || index >= names.size())
        return;
    m_index = index;
    m_printer.setPrinterName(names.at(index));
    m_printer.setColorMode(QPrinter::Color);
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
    m_error.clear();
    if (printing()) {
        m_error = QStringLiteral("a document is already open");
        return false;
    }
    if (!m_painter.begin(&m_printer)) {
        m_error = QStringLiteral("the printer %1 refused the document").arg(m_printer.printerName());
        return false;
    }
    return true;
}

bool QtGraphicPrinter::newPage()
{
    if (!printing() || !m_printer.newPage()) {
        m_error = QStringLiteral("no new page could be started");
        return false;
    }
    return true;
}

bool QtGraphicPrinter::endDoc()
{
    if (!printing())
        return false;
    if (!m_painter.end() || m_printer.printerState() == QPrinter::Error) {
        m_error = QStringLiteral("the print job could not be handed to %1").arg(m_printer.printerName());
        return false;
    }
    return true;
}

void QtGraphicPrinter::abortDoc()
{
    if (!printing())
        return;
    m_printer.abort();
    m_painter.end();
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
    QPageLayout upright = m_printer.pageLayout();
    upright.setOrientation(QPageLayout::Portrait);
    const QRectF printable = upright.paintRect(QPageLayout::Millimeter);
    return {int(std::floor(printable.width())), int(std::floor(printable.height())), m_printer.logicalDpiX(),
            m_printer.logicalDpiY()};
}

QSizeF QtGraphicPrinter::printablePageDots() const
{
    return m_printer.pageLayout().paintRectPixels(m_printer.resolution()).size();
}

void QtGraphicPrinter::drawTextPage(const QTextDocument& document, int pageIndex)
{
    if (!printing())
        return;
    const QSizeF page = document.pageSize();
    const QRectF view(0, pageIndex * page.height(), page.width(), page.height());
    m_painter.save();
    m_painter.translate(0, -view.top());
    m_painter.setClipRect(view);
    QAbstractTextDocumentLayout::PaintContext context;
    context.clip = view;
    context.palette.setColor(QPalette::Text, Qt::black);
    document.documentLayout()->draw(&m_painter, context);
    m_painter.restore();
}
