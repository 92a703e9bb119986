// Loads a print file folder's printer record into the kernel's current record.
#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

class Kernel;

/// The most copies the printer setup offers; a record asking for more prints this many.
constexpr int maxCopies = 100;

/// The record file of a print file folder: startDirectory + "PrinterConfigs/" + folder + ".tcf".
QString printerConfigPath(const QString& startDirectory, const QString& folderName);

/// Up to a record's size of bytes from path, or nothing when it is not a regular file that can be
/// opened for reading and writing. Never waits for a writer.
std::optional<QByteArray> readPrinterConfigFile(const QString& path);

/// Fills kernel.current from the folder's record and sets kernel.configLoaded. When the file cannot
/// be read as readPrinterConfigFile says, reports "Printer settings are not defined!" and leaves the
/// current record all zero. Applies the clamps: copies 1 to maxCopies (reporting a cut), border at
/// least 0, a negative countdown becomes 10.
bool ReadPrinterConfig(Kernel& kernel, const QString& folderName);
