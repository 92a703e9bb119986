// Text and RTF share one layout; the content, not the name, tells RTF from plain text.
#include "engine/TextPrinting.h"

#include "engine/AnsiText.h"
#include "engine/BreakLongLines.h"
#include "engine/RtfReader.h"
#include "platform/Clock.h"
#include "platform/GraphicPrinter.h"
#include "platform/MainView.h"

#include <QAbstractTextDocumentLayout>
#include <QFile>
#include <QFontMetricsF>
#include <QTextBlock>
#include <QTextDocument>

namespace {
constexpr int settleMs = 500;
/// Half an inch, in the document's 96-per-inch pixels.
constexpr qreal tabStopDistance = 48;
} // namespace

QString TextPrinting::preview(const QTextDocument& document)
{
    QStringList lines;
    for (QTextBlock block = document.begin(); block.isValid() && lines.size() < previewLines; block = block.next())
        lines.append(block.text().left(previewColumns));
    return lines.join(QLatin1Char('\n'));
}

TextPrinting::TextPrinting(GraphicPrinter& printer, MainView& view, Clock& clock)
    : m_printer(printer), m_view(view), m_clock(clock)
{
}

void TextPrinting::load(const QByteArray& content, QTextDocument& document, qsizetype columns)
{
    document.clear();
    document.setDefaultFont(plainTextFont());
    QTextOption option = document.defaultTextOption();
    option.setTabStopDistance(tabStopDistance);
    // A word wider than the page goes on in the next line, as nothing may be cut off the page.
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    document.setDefaultTextOption(option);
    if (RtfReader::isRtf(content))
        RtfReader::read(content, document);
    else
        document.setPlainText(columns > 0 ? breakLongLines(decodeAnsiText(content), columns) : decodeAnsiText(content));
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
        load(file.readAll(), document, columnsPerLine());
        file.close();
        m_view.setText(Control::TextPrintView, preview(document));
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

qsizetype TextPrinting::columnsPerLine()
{
    const QFontMetricsF metrics(plainTextFont(), &m_printer.textLayoutDevice());
    return qMax<qsizetype>(1, qsizetype(m_printer.printablePageDots().width() / metrics.horizontalAdvance(u'x')));
}

QFont TextPrinting::plainTextFont()
{
    return QFont(QStringLiteral("Courier New"), 10);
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
