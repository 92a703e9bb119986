// Every copy repeats all pages in one document, so a multi-page image keeps its order per copy.
#include "engine/BitmapPrinting.h"

#include "engine/BitmapPlacement.h"
#include "engine/ImageLoader.h"
#include "core/PrinterConfig.h"
#include "engine/WaitWhilePrinterBusy.h"
#include "platform/GraphicPrinter.h"

namespace {
/// The document of one file: begun with the first page drawn, discarded unless ended.
class BitmapDocument {
public:
    explicit BitmapDocument(GraphicPrinter& printer) : m_printer(printer) {}
    // Discards a document that was begun but never ended, so each early failure return in print
    // leaves nothing half-sent in the queue.
    ~BitmapDocument()
    {
        if (m_open)
            m_printer.abortDoc();
    }

    bool draw(const QImage& image, const BitmapPlacement& placement)
    {
        // Orientation is set only before the document begins, so the first page's placement
        // decides it for every later page and copy.
        if (!m_open) {
            m_printer.setOrientation(placement.orientation);
            if (!m_printer.beginDoc())
                return false;
            m_open = true;
        }
        m_printer.drawImage(placement.target, image);
        return true;
    }
    bool newPage() { return m_printer.newPage(); }
    bool end()
    {
        // Cleared before endDoc so that the destructor never aborts the document, even when ending
        // it fails.
        m_open = false;
        return m_printer.endDoc();
    }

private:
    GraphicPrinter& m_printer;
    bool m_open = false;
};
} // namespace

BitmapPrinting::BitmapPrinting(GraphicPrinter& printer, MessagePump& pump) : m_printer(printer), m_pump(pump) {}

bool BitmapPrinting::print(const PrintWayJob& job, QString& kernelMessage)
{
    const QString& fileName = job.fileName;
    const QString& printerName = job.printerName;
    const PrinterConfig& record = job.record;
    m_printer.setTitle(QStringLiteral("Trelvo bitmap printout: ") + fileName);
    // The printer is checked again after the file is opened, just before the first page is drawn.
    if (WaitWhilePrinterBusy(m_printer, m_pump, printerName, kernelMessage))
        return false;

    const auto fail = [&](const QString& reason) {
        kernelMessage = QStringLiteral("Image %1 not printed: %2").arg(fileName, reason);
        return false;
    };
    ImageLoader loader;
    if (!loader.open(job.path))
        return fail(loader.errorString());
    if (WaitWhilePrinterBusy(m_printer, m_pump, printerName, kernelMessage))
        return false;

    BitmapDocument document(m_printer);
    const int pageCount = loader.pageCount();
    int pageIndex = 1;
    // At least one copy even when copies is 0 or less. Example with three pages and two copies:
    // pages 0, 1 and 2 are drawn with a new page between them, copiesLeft drops to 1, page 0 is
    // reloaded, a new page starts, pages 0 to 2 are drawn again, and copiesLeft reaching 0 ends
    // the loop: six pages in one document.
    for (int copiesLeft = qMax(job.copies, 1);;) {
        // Placed again for each page, since every loaded page brings its own size and resolution.
        const BitmapPlacement placement =
            BitmapPlacement::place(loader.image().size(), loader.dpiX(), loader.dpiY(), record);
        if (!placement.pageUsable)
            return fail(QStringLiteral("the page size of printer %1 is not measured; check the printer in the setup")
                            .arg(printerName));
        if (!document.draw(loader.image(), placement))
            return fail(m_printer.errorString());

        // The first pass draws what open left loaded; pageIndex is the next page to load, counted
        // from 0.
        if (pageIndex < pageCount) {
            if (!loader.loadPage(pageIndex))
                return fail(loader.errorString());
            if (!document.newPage())
                return fail(m_printer.errorString());
            ++pageIndex;
            continue;
        }
        if (--copiesLeft == 0)
            break;
        // A one-page image stays loaded, so later copies redraw it without reading it again.
        if (pageCount > 1) {
            if (!loader.loadPage(0))
                return fail(loader.errorString());
            pageIndex = 1;
        }
        // Each further copy starts on a page of its own.
        if (!document.newPage())
            return fail(m_printer.errorString());
    }
    if (!document.end())
        return fail(m_printer.errorString());
    // The document has ended, so the destructor leaves it alone.
    return true;
}
