// What the scan cycle calls for every entry of a print file folder.
#pragma once

#include <QString>

class Kernel;
struct PrinterConfig;

class FilePrinter {
public:
    virtual ~FilePrinter() = default;

    /// Prints the file at path (fileName is its name alone) with the record's settings, then deletes or
    /// archives it. True when it was printed, or skipped by the operator, and removed. On false the
    /// job has reported its failure itself.
    virtual bool PrintFile(Kernel& kernel, const QString& path, const PrinterConfig& record,
                           const QString& fileName) = 0;
    /// Another live Trelvo instance on the base directory prints the file: the cycle passes it by.
    virtual bool heldElsewhere(const Kernel& /*kernel*/, const QString& /*path*/) { return false; }
};
