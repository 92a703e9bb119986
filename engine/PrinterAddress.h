// Whether a folder's printer is addressed on the network (ipp://, socket://) rather than a queue name.
#pragma once

#include <QString>

inline bool isPrinterAddress(const QString& printerName)
{
    return printerName.contains(u"://");
}
