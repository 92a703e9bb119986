// Port: the application's one graphic printer object, shared by the setup and the print engine.
#pragma once

#include <QImage>
#include <QRect>
#include <QSizeF>
#include <QStringList>

class QPaintDevice;
class QTextDocument;

/// What the setup measures of the selected printer: its printable page upright, and its resolution.
struct PageMeasure {
    int widthMm = 0;
    int heightMm = 0;
    int dpiX = 0;
    int dpiY = 0;
};

class GraphicPrinter {
public:
    enum class Orientation { Portrait, Landscape };

    virtual ~GraphicPrinter() = default;

    /// Printer names; the engine selects by index into this list.
    virtual QStringList printers() const = 0;
    /// -1 when none is selected.
    virtual int printerIndex() const = 0;
    virtual void setPrinterIndex(int index) = 0;
    /// Selects a printer the system has no queue for, by its network address (ipp://...), on the
    /// default paper; printerIndex() is -1 meanwhile. Ignored while a document is open.
    virtual void setPrinterAddress(const QString& address) = 0;
    /// Ignored while a document is open.
    virtual void setOrientation(Orientation orientation) = 0;
    virtual Orientation orientation() const = 0;
    virtual void setTitle(const QString& title) = 0;
    /// False when the printer refuses the document; errorString() tells why.
    virtual bool beginDoc() = 0;
    virtual bool newPage() = 0;
    /// Ends the document and hands it to the spooler; false when that failed.
    virtual bool endDoc() = 0;
    /// Discards the open document: nothing of it reaches the spooler.
    virtual void abortDoc() = 0;
    /// A document of this process is open.
    virtual bool printing() const = 0;
    /// Why the last beginDoc, newPage or endDoc failed.
    virtual QString errorString() const = 0;
    /// Draws the image stretched into the rectangle, in printer dots.
    virtual void drawImage(const QRect& target, const QImage& image) = 0;

    /// The selected printer's printable page in portrait and its resolution.
    virtual PageMeasure measurePage() const = 0;
    /// The printable page of the selected printer in the current orientation, in printer dots.
    virtual QSizeF printablePageDots() const = 0;
    /// The device whose font metrics text is laid out with, so it prints as it was measured.
    virtual QPaintDevice& textLayoutDevice() = 0;
    /// Draws one page (from 0) of a document laid out on printablePageDots() pages.
    virtual void drawTextPage(const QTextDocument& document, int pageIndex) = 0;
};
