// Prints an image file: every page of it and every copy as one document on the graphic printer.
#pragma once

#include "core/PrintWay.h"

class GraphicPrinter;
class MessagePump;

class BitmapPrinting : public PrintWay {
public:
    BitmapPrinting(GraphicPrinter& printer, MessagePump& pump);

    /// False with message set when nothing, or not all of the file, reached the printer; a begun
    /// document is then discarded so that a later attempt does not print it twice.
    bool print(const PrintWayJob& job, QString& message) override;

private:
    GraphicPrinter& m_printer;
    MessagePump& m_pump;
};
