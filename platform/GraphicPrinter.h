// Port: the application's one graphic printer object, shared by the setup and the print engine.
#pragma once

#include <QImage>
#include <QRect>
#include <QStringList>

class GraphicPrinter {
public:
    enum class Orientation { Portrait, Landscape };

    virtual ~GraphicPrinter() = default;

    /// Printer names; the engine selects by index into this list.
    virtual QStringList printers() const = 0;
    /// -1 when none is selected.
    virtual int printerIndex() const = 0;
    virtual void setPrinterIndex(int index) = 0;
    /// Ignored while a document is open.
    virtual void setOrientation(Orientation orientation) = 0;
    virtual Orientation orientation() const = 0;
    virtual void setTitle(const QString& title) = 0;
    virtual bool beginDoc() = 0;
    virtual bool newPage() = 0;
    virtual bool endDoc() = 0;
    /// A document of this process is open.
    virtual bool printing() const = 0;
    /// Draws the image stretched into the rectangle, in printer dots.
    virtual void drawImage(const QRect& target, const QImage& image) = 0;
};
