// Writing the printer record in place: the file is never truncated, the record always whole.
#include "engine/PrinterConfigWriter.h"

#include "engine/PrinterConfigRecord.h"
#include "engine/ReadPrinterConfig.h"

#include <QDir>
#include <QFile>

bool PrinterConfigWriter::write(const QString& startDirectory, const QString& folderName,
                                const PrinterConfig& config, QString& error)
{
    // encode refuses only when textTooLong gives a reason, so that reason is asked for again to
    // fill error.
    const std::optional<QByteArray> record = PrinterConfigRecord::encode(config);
    if (!record) {
        error = PrinterConfigRecord::textTooLong(config);
        return false;
    }
    // startDirectory is joined without a separator, so it must already end with one, as
    // printerConfigPath also expects.
    const QString directory = startDirectory + QStringLiteral("PrinterConfigs");
    if (!QDir().mkpath(directory)) {
        error = QStringLiteral("Couldn't create %1").arg(directory);
        return false;
    }
    QFile file(printerConfigPath(startDirectory, folderName));
    // ReadWrite creates a missing file and keeps an existing one. Only the first recordSize bytes
    // are overwritten, and anything after them stays.
    if (!file.open(QIODevice::ReadWrite)) {
        error = QStringLiteral("Couldn't open %1").arg(file.fileName());
        return false;
    }
    // A short write counts as a failure. flush hands Qt's buffer to the system before the file
    // closes at the end of scope.
    if (file.write(*record) != record->size() || !file.flush()) {
        error = QStringLiteral("Couldn't write %1").arg(file.fileName());
        return false;
    }
    return true;
}
