// Reads printer-make-and-model and device-uri of a named destination.
#include "platform/linux/CupsPrinterDetails.h"

#include <cups/cups.h>

std::optional<PrinterDriverAndPort> cupsDriverAndPort(const QString& printerName)
{
    const QByteArray name = printerName.toUtf8();
    // cupsGetNamedDest allocates the destination, freed with cupsFreeDests below; null when CUPS
    // does not know the name.
    cups_dest_t* dest = cupsGetNamedDest(CUPS_HTTP_DEFAULT, name.constData(), nullptr);
    if (!dest)
        return std::nullopt;
    const char* model = cupsGetOption("printer-make-and-model", dest->num_options, dest->options);
    const char* uri = cupsGetOption("device-uri", dest->num_options, dest->options);
    std::optional<PrinterDriverAndPort> details;
    // Details exist when either option is present; the missing one becomes an empty string.
    if (model || uri)
        details = PrinterDriverAndPort{QString::fromUtf8(model ? model : ""), QString::fromUtf8(uri ? uri : "")};
    cupsFreeDests(1, dest);
    return details;
}
