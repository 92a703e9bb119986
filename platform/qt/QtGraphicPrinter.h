// The graphic printer at high resolution: a document is drawn into a temporary PDF laid out on the
// selected CUPS queue's default paper, and handed to CUPS with exactly that paper only when it ends, so
// it prints at its drawn size and a discarded one never prints.
#pragma once

#include "platform/GraphicPrinter.h"

#include <QPainter>
#include <QPrinter>

#include <functional>
#include <memory>

class QPdfWriter;
class QTemporaryFile;

class NetworkPdfSender;

class QtGraphicPrinter : public GraphicPrinter {
public:
    /// printerNames lists the printers to select from, so a list the spooler keeps serves here too;
    /// without it Qt asks the print system at every call. Without a network sender, printers
    /// addressed on the network cannot be printed on.
    explicit QtGraphicPrinter(std::function<QStringList()> printerNames = {}, NetworkPdfSender* network = nullptr);
    ~QtGraphicPrinter() override;

    QStringList printers() const override;
    int printerIndex() const override { return m_index; }
    void setPrinterIndex(int index) override;
    void setPrinterAddress(const QString& address) override;
    void setOrientation(Orientation orientation) override;
    Orientation orientation() const override;
    void setTitle(const QString& title) override { m_title = title; }
    bool beginDoc() override;
    bool newPage() override;
    bool endDoc() override;
    void abortDoc() override;
    bool printing() const override { return m_painter.isActive(); }
    QString errorString() const override { return m_error; }
    void drawImage(const QRect& target, const QImage& image) override;
    PageMeasure measurePage() const override;
    QSizeF printablePageDots() const override;
    QPaintDevice& textLayoutDevice() override;
    void drawTextPage(const QTextDocument& document, int pageIndex) override;

private:
    /// Lays pages out on the selected queue's default paper; looked up on first need, so a raw job costs no query.
    void useQueuePaper() const;
    void discardDocument();
    /// Hands the finished PDF to the selected queue or network printer; false with m_error set.
    bool handOver(QTemporaryFile& file);

    /// The selected printer's page layout and resolution; documents are drawn into m_writer.
    std::function<QStringList()> m_printerNames;
    mutable QPrinter m_printer{QPrinter::HighResolution};
    mutable bool m_paperKnown = true;
    std::unique_ptr<QTemporaryFile> m_file;
    std::unique_ptr<QPdfWriter> m_writer;
    QPainter m_painter;
    NetworkPdfSender* m_network;
    int m_index = -1;
    /// The selected network printer, when it is not a queue.
    QString m_address;
    QString m_title;
    /// The title the open document was begun with; a later setTitle does not rename it.
    QString m_documentTitle;
    QString m_error;
};
