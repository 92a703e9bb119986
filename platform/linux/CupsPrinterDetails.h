// The make and model and the device URI of a CUPS destination: what another application needs to
// address the printer itself.
#pragma once

#include "platform/Spooler.h"

/// None when the destination is unknown to CUPS or tells neither.
std::optional<PrinterDriverAndPort> cupsDriverAndPort(const QString& printerName);
