// Prints an image file: every page of it and every copy as one document on the graphic printer.
#pragma once

#include <QString>

class GraphicPrinter;
class MessagePump;
struct PrinterConfig;

class BitmapPrinting {
public:
    BitmapPrinting(GraphicPrinter& printer, MessagePump& pump);

    /// False with kernelMessage set when nothing, or not all of the file, reached the printer;
    /// a begun document is then discarded so that a later attempt does not print it twice.
    bool print(const QString& path, const QString& fileName, const QString& printerName, const PrinterConfig& record,
               int copies, QString& kernelMessage);

private:
    GraphicPrinter& m_printer;
    MessagePump& m_pump;
};
