#include "engine/TextPrinting.h"

#include "engine/RtfReader.h"
#include "platform/Clock.h"
#include "platform/GraphicPrinter.h"
#include "platform/MainView.h"

#include <QAbstractTextDocumentLayout>
#include <QFile>
#include <QStringDecoder>
#include <QTextDocument>

namespace {
constexpr int settleMs = 500;
/// Half an inch, in the document's 96-per-inch pixels.
constexpr qreal tabStopDistance = 48;

/// UTF-8 when the bytes are valid UTF-8, else the ANSI code page the files were written in.
QString decodePlainText(const QByteArray& content)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(content);
    if (!utf8.hasError())
        return text;
    QStringDecoder ansi("windows-1252");
    return ansi.isValid() ? ansi.decode(content) : QString::fromLatin1(content);
}
} // namespace

TextPrinting::TextPrinting(GraphicPrinter& printer, MainView& view, Clock& clock)
    : m_printer(printer), m_view(view), m_clock(clock)
{
}

void TextPrinting::load(const QByteArray& content, QTextDocument& document)
{
    document.clear();
    document.setDefaultFont(QFont(QStringLiteral("Courier New"), 10));
    QTextOption option = document.defaultTextOption();
    option.setTabStopDistance(tabStopDistance);
    document.setDefaultTextOption(option);
    if (RtfReader::isRtf(content))
        RtfReader::read(content, document);
    else
        document.setPlainText(decodePlainText(content));
}

bool TextPrinting::print(const PrintWayJob& job, QString& kernelMessage)
{
    const QString& fileName = job.fileName;
    for (int copy = 0; copy < qMax(job.copies, 1); ++copy) {
        m_view.setVisible(Control::TextPrintView, true);
        m_view.setText(Control::TextPrintView, QString());
        QFile file(job.path);
        if (!file.open(QIODevice::ReadOnly)) {
            m_view.setVisible(Control::TextPrintView, false);
            kernelMessage = QStringLiteral("Text %1 not printed: it cannot be read (%2)").arg(fileName, file.errorString());
            return false;
        }
        QTextDocument document;
        load(file.readAll(), document);
        file.close();
        m_view.setText(Control::TextPrintView, document.toPlainText());
        m_clock.sleep(settleMs);
        const bool printed = printCopy(document);
        m_view.setVisible(Control::TextPrintView, false);
        if (!printed) {
            kernelMessage = QStringLiteral("Text %1 not printed: %2").arg(fileName, m_printer.errorString());
            return false;
        }
    }
    return true;
}

bool TextPrinting::printCopy(QTextDocument& document)
{
    m_printer.setTitle(QStringLiteral("Trelvo text printout"));
    if (!m_printer.beginDoc())
        return false;
    // Laid out with the printer's own font metrics on pages of its whole printable area.
    document.documentLayout()->setPaintDevice(&m_printer.textLayoutDevice());
    document.setDocumentMargin(0);
    document.setPageSize(m_printer.printablePageDots());
    const int pages = document.pageCount();
    for (int page = 0; page < pages; ++page) {
        if (page > 0 && !m_printer.newPage()) {
            m_printer.abortDoc();
            return false;
        }
        m_printer.drawTextPage(document, page);
    }
    return m_printer.endDoc();
}
