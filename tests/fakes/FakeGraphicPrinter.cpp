/*
 * Records print documents instead of printing. beginDoc opens a document with one empty page, and
 * newPage adds further pages. Drawing calls log what was drawn on the last page, and endDoc or
 * abortDoc closes the document. Calls made out of order count as misuses. The page measure starts
 * at A4 at 600 dpi, and printablePageDots turns it into dots for the current orientation.
 */
#include "tests/fakes/FakeGraphicPrinter.h"

#include <QTextDocument>

namespace {
constexpr double mmPerInch = 25.4;
// Multiplying by 100 / 2.54 turns dots per inch into dots per metre, so 600 dpi becomes about
// 23622.
constexpr double inchesPerMetre = 100 / 2.54;

PageMeasure a4At600Dpi()
{
    return {210, 297, 600, 600};
}
} // namespace

FakeGraphicPrinter::FakeGraphicPrinter() : m_printers{QStringLiteral("Office")}, m_index(0)
{
    setMeasure(a4At600Dpi());
}

void FakeGraphicPrinter::setMeasure(const PageMeasure& measure)
{
    m_measure = measure;
    // Text needs only the device's resolution; a one-pixel image carries it.
    m_layoutDevice = QImage(1, 1, QImage::Format_RGB32);
    m_layoutDevice.setDotsPerMeterX(qRound(measure.dpiX * inchesPerMetre));
    m_layoutDevice.setDotsPerMeterY(qRound(measure.dpiY * inchesPerMetre));
}

void FakeGraphicPrinter::setOrientation(Orientation orientation)
{
    // Orientation is fixed once a document is open.
    if (!m_open)
        m_orientation = orientation;
}

bool FakeGraphicPrinter::beginDoc()
{
    // A preset error fails beginDoc before the misuse check and opens nothing.
    if (!m_beginDocError.isEmpty()) {
        m_error = m_beginDocError;
        return false;
    }
    if (m_open) {
        ++m_misuses;
        m_error = QStringLiteral("a document is already open");
        return false;
    }
    m_open = true;
    // An empty address falls back to the selected printer's name, which is empty when the index is
    // out of range.
    m_documents.push_back({m_title, m_address.isEmpty() ? m_printers.value(m_index) : m_address, m_orientation,
                           {Page{}}, false, false});
    return true;
}

bool FakeGraphicPrinter::newPage()
{
    if (!m_open) {
        ++m_misuses;
        m_error = QStringLiteral("no document is open");
        return false;
    }
    m_documents.back().pages.emplace_back();
    return true;
}

bool FakeGraphicPrinter::endDoc()
{
    if (!m_open) {
        ++m_misuses;
        return false;
    }
    m_open = false;
    m_documents.back().ended = true;
    return true;
}

void FakeGraphicPrinter::abortDoc()
{
    // Aborting with nothing open is ignored, whereas endDoc in the same case counts a misuse.
    if (!m_open)
        return;
    m_open = false;
    m_documents.back().aborted = true;
}

void FakeGraphicPrinter::drawImage(const QRect& target, const QImage& image)
{
    if (!m_open) {
        ++m_misuses;
        return;
    }
    // Only the first pixel is kept as a fingerprint of the image; a null image records 0.
    const QRgb firstPixel = image.isNull() ? 0 : image.pixel(0, 0);
    m_documents.back().pages.back().drawings.push_back({target, image.size(), firstPixel, -1, {}});
    if (onDraw)
        onDraw();
}

QSizeF FakeGraphicPrinter::printablePageDots() const
{
    // With 210 by 297 mm at 600 dpi this gives about 4961 by 7016 dots, swapped when not portrait.
    const QSizeF upright(m_measure.widthMm * m_measure.dpiX / mmPerInch, m_measure.heightMm * m_measure.dpiY / mmPerInch);
    return m_orientation == Orientation::Portrait ? upright : upright.transposed();
}

void FakeGraphicPrinter::drawTextPage(const QTextDocument& document, int pageIndex)
{
    if (!m_open) {
        ++m_misuses;
        return;
    }
    // A text page stores its page index and plain text, with an empty target and size.
    m_documents.back().pages.back().drawings.push_back({{}, {}, 0, pageIndex, document.toPlainText()});
    if (onDraw)
        onDraw();
}
