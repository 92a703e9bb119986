// Reading the printer record: a short or damaged file is accepted, only three values are repaired.
#include "engine/ReadPrinterConfig.h"

#include "engine/Kernel.h"
#include "engine/PrinterConfigRecord.h"

#include <QFile>

QString printerConfigPath(const QString& startDirectory, const QString& folderName)
{
    return startDirectory + QStringLiteral("PrinterConfigs/") + folderName + QStringLiteral(".tcf");
}

bool ReadPrinterConfig(Kernel& kernel, const QString& folderName)
{
    kernel.current = PrinterConfig{};

    // Opened for writing too, so a read-only record counts as missing.
    QFile file(printerConfigPath(kernel.startDirectory, folderName));
    if (!file.open(QIODevice::ReadWrite | QIODevice::ExistingOnly)) {
        kernel.report(QStringLiteral("Printer settings are not defined!"), 0);
        kernel.configLoaded = false;
        return false;
    }
    const QByteArray bytes = file.read(PrinterConfig::recordSize);
    file.close();

    PrinterConfig config = PrinterConfigRecord::decode(bytes);
    if (config.copies < 1)
        config.copies = 1;
    if (config.border < 0)
        config.border = 0;
    if (config.countdownSeconds < 0)
        config.countdownSeconds = 10;
    kernel.current = config;
    kernel.configLoaded = true;
    return true;
}
