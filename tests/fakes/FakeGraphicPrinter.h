// Graphic printer that records every document, page and drawing instead of printing.
#pragma once

#include "platform/GraphicPrinter.h"

#include <QImage>

#include <functional>
#include <vector>

class FakeGraphicPrinter : public GraphicPrinter {
public:
    /// One drawing call on a page: an image into a rectangle, or a page of a text document.
    struct Drawing {
        QRect target;
        QSize imageSize;
        /// The image's top-left pixel, to tell pages of a file apart.
        QRgb firstPixel = 0;
        /// -1 for an image.
        int textPage = -1;
        QString text;
    };
    struct Page {
        std::vector<Drawing> drawings;
    };
    struct Document {
        QString title;
        QString printerName;
        Orientation orientation = Orientation::Portrait;
        std::vector<Page> pages;
        bool ended = false;
        bool aborted = false;
    };

    FakeGraphicPrinter();

    QStringList printers() const override { return m_printers; }
    int printerIndex() const override { return m_index; }
    void setPrinterIndex(int index) override
    {
        m_index = index;
        m_address.clear();
    }
    void setPrinterAddress(const QString& address) override
    {
        m_index = -1;
        m_address = address;
    }
    /// The network address selected instead of a listed printer, or empty.
    const QString& printerAddress() const { return m_address; }
    void setOrientation(Orientation orientation) override;
    Orientation orientation() const override { return m_orientation; }
    void setTitle(const QString& title) override { m_title = title; }
    bool beginDoc() override;
    bool newPage() override;
    bool endDoc() override;
    void abortDoc() override;
    bool printing() const override { return m_open || m_busyElsewhere; }
    QString errorString() const override { return m_error; }
    void drawImage(const QRect& target, const QImage& image) override;
    PageMeasure measurePage() const override { return m_measure; }
    QSizeF printablePageDots() const override;
    QPaintDevice& textLayoutDevice() override { return m_layoutDevice; }
    void drawTextPage(const QTextDocument& document, int pageIndex) override;

    void setPrinters(const QStringList& names) { m_printers = names; }
    /// Another document holds the printer until release() is called.
    void setBusy(bool busy) { m_busyElsewhere = busy; }
    /// beginDoc fails with this text while it is not empty.
    void failBeginDoc(const QString& error) { m_beginDocError = error; }
    /// The measured page and resolution; the text page follows from it.
    void setMeasure(const PageMeasure& measure);
    /// Called with each drawing, e.g. to look at the state at that moment.
    std::function<void()> onDraw;

    const std::vector<Document>& documents() const { return m_documents; }
    /// Calls that broke the document order (newPage or a drawing with no open document).
    int misuses() const { return m_misuses; }

private:
    QStringList m_printers;
    int m_index = -1;
    QString m_address;
    Orientation m_orientation = Orientation::Portrait;
    QString m_title;
    QString m_error;
    QString m_beginDocError;
    bool m_open = false;
    bool m_busyElsewhere = false;
    int m_misuses = 0;
    PageMeasure m_measure;
    QImage m_layoutDevice;
    std::vector<Document> m_documents;
};
