// What prints, built alike for the window run and the run without a window: the print system with
// the printers on the network beside it, the print folders' file system, the graphic printer and the
// loader of the PDF module.
#pragma once

#include "platform/linux/CupsSpooler.h"
#include "platform/linux/DlPdfLibraryLoader.h"
#include "platform/linux/LinuxFileSystem.h"
#include "platform/network/NetworkPdfSender.h"
#include "platform/network/NetworkTimeouts.h"
#include "platform/network/RoutingSpooler.h"
#include "platform/qt/QtGraphicPrinter.h"

#include <functional>

class Clock;

struct PrintingParts {
    /// stopRequested tells when the program is ending: a printer on the network that hangs then no
    /// longer holds it up.
    PrintingParts(Clock& clock, std::function<bool()> stopRequested);
    // The graphic printer asks the spooler of this very object for the printer list.
    PrintingParts(const PrintingParts&) = delete;
    PrintingParts& operator=(const PrintingParts&) = delete;

    CupsSpooler queues;
    NetworkTimeouts networkTimeouts;
    RoutingSpooler spooler;
    LinuxFileSystem files;
    NetworkPdfSender networkPdf;
    QtGraphicPrinter printer;
    DlPdfLibraryLoader pdfLoader;
};
