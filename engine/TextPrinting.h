// Prints a text or RTF file: each copy loaded afresh, laid out on the full printable page and
// printed as a document of its own.
#pragma once

#include "core/PrintWay.h"

class Clock;
class GraphicPrinter;
class MainView;
class QFont;
class QTextDocument;

class TextPrinting : public PrintWay {
public:
    TextPrinting(GraphicPrinter& printer, MainView& view, Clock& clock);

    /// False with message set when the file could not be read or a copy did not reach the printer;
    /// a copy begun is then discarded.
    bool print(const PrintWayJob& job, QString& message) override;

    /// The on-screen preview shows a glimpse of the text, so it gets no more than it can show: laying
    /// a whole long text out on screen would hold every folder for minutes.
    static constexpr int previewLines = 20;
    static constexpr int previewColumns = 200;

    /// RTF when the content says so, whatever the name; anything else plain text in Courier New 10 pt,
    /// its very long lines broken at columns characters when columns is given.
    static void load(const QByteArray& content, QTextDocument& document, qsizetype columns = 0);
    /// The document's first lines (paragraphs), each cut to previewColumns characters.
    static QString preview(const QTextDocument& document);

private:
    static QFont plainTextFont();
    /// Characters of plain text that fit on one line of the selected printer's page.
    qsizetype columnsPerLine();
    bool printCopy(QTextDocument& document);

    GraphicPrinter& m_printer;
    MainView& m_view;
    Clock& m_clock;
};
