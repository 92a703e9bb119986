// The graphic printer over QPrinter at high resolution: documents reach the spooler as PDF jobs.
#pragma once

#include "platform/GraphicPrinter.h"

#include <QPainter>
#include <QPrinter>

class QtGraphicPrinter : public GraphicPrinter {
public:
    QtGraphicPrinter();

    QStringList printers() const override;
    int printerIndex() const override { return m_index; }
    void setPrinterIndex(int index) override;
    void setOrientation(Orientation orientation) override;
    Orientation orientation() const override;
    void setTitle(const QString& title) override { m_printer.setDocName(title); }
    bool beginDoc() override;
    bool newPage() override;
    bool endDoc() override;
    void abortDoc() override;
    bool printing() const override { return m_painter.isActive(); }
    QString errorString() const override { return m_error; }
    void drawImage(const QRect& target, const QImage& image) override;
    PageMeasure measurePage() const override;
    QSizeF printablePageDots() const override;
    QPaintDevice& textLayoutDevice() override { return m_printer; }
    void drawTextPage(const QTextDocument& document, int pageIndex) override;

private:
    QPrinter m_printer{QPrinter::HighResolution};
    QPainter m_painter;
    int m_index = -1;
    QString m_error;
};
