// Pumped waits, so the window stays alive while another document finishes.
#include "engine/WaitWhilePrinterBusy.h"

#include "core/MessagePump.h"
#include "platform/GraphicPrinter.h"

namespace {
constexpr int attempts = 100;
constexpr int pauseMs = 100;
} // namespace

bool WaitWhilePrinterBusy(const GraphicPrinter& printer, MessagePump& pump, const QString& printerName,
                          QString& kernelMessage)
{
    for (int n = attempts; printer.printing() && n > 0; --n)
        pump.PumpSleep(pauseMs);
    if (!printer.printing())
        return false;
    kernelMessage = QStringLiteral("Printer %1 currently busy").arg(printerName);
    return true;
}
