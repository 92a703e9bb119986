// Network printers get the same time-outs and stop request wherever they are reached from.
#include "app/start/PrintingParts.h"

namespace {

NetworkTimeouts stoppingWith(std::function<bool()> stopRequested)
{
    NetworkTimeouts timeouts;
    timeouts.stopRequested = std::move(stopRequested);
    return timeouts;
}

} // namespace

PrintingParts::PrintingParts(Clock& clock, std::function<bool()> stopRequested)
    : networkTimeouts(stoppingWith(std::move(stopRequested))),
      spooler(queues, clock, networkTimeouts),
      files(clock),
      networkPdf(clock, networkTimeouts),
      printer([this] { return spooler.printerNames(); }, &networkPdf)
{
}
