// Writes a print file folder's printer record, for the printer setup and for tests.
#pragma once

#include "core/PrinterConfig.h"

#include <QString>

class PrinterConfigWriter {
public:
    /// Creates startDirectory/PrinterConfigs when missing and writes the 512 bytes at the start of
    /// the folder's record file, creating it without truncating it. Refuses a text that does not
    /// fit its field. On failure returns false with the reason in error.
    static bool write(const QString& startDirectory, const QString& folderName, const PrinterConfig& config,
                      QString& error);
};
