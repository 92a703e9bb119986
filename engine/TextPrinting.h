// Prints a text or RTF file: each copy loaded afresh, laid out on the full printable page and
// printed as a document of its own.
#pragma once

#include "engine/PrintWay.h"

class Clock;
class GraphicPrinter;
class MainView;
class QTextDocument;

class TextPrinting : public PrintWay {
public:
    TextPrinting(GraphicPrinter& printer, MainView& view, Clock& clock);

    /// False with message set when the file could not be read or a copy did not reach the printer;
    /// a copy begun is then discarded.
    bool print(const PrintWayJob& job, QString& message) override;

    /// RTF when the content says so, whatever the name; anything else plain text in Courier New 10 pt.
    static void load(const QByteArray& content, QTextDocument& document);

private:
    bool printCopy(QTextDocument& document);

    GraphicPrinter& m_printer;
    MainView& m_view;
    Clock& m_clock;
};
