// The printer-busy wait before a graphic print-out: up to about 10 s for another document to end.
#pragma once

#include <QString>

class GraphicPrinter;
class MessagePump;

/// True when the printer object still holds a document after the wait; kernelMessage then tells so.
bool WaitWhilePrinterBusy(const GraphicPrinter& printer, MessagePump& pump, const QString& printerName,
                          QString& kernelMessage);
