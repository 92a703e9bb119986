// Loads a print file folder's printer record into the kernel's current record.
#pragma once

#include <QString>

class Kernel;

/// The record file of a print file folder: startDirectory + "PrinterConfigs/" + folder + ".tcf".
QString printerConfigPath(const QString& startDirectory, const QString& folderName);

/// Fills kernel.current from the folder's record and sets kernel.configLoaded. When the file cannot
/// be opened for reading and writing, reports "Printer settings are not defined!" and leaves the
/// current record all zero. Applies the clamps: copies at least 1, border at least 0, a negative
/// countdown becomes 10.
bool ReadPrinterConfig(Kernel& kernel, const QString& folderName);
