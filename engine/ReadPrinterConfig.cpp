// Reading the printer record: a short or damaged file is accepted, only a few values are repaired.
#include "engine/ReadPrinterConfig.h"

#include "core/Kernel.h"
#include "engine/PrinterConfigRecord.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

QString printerConfigPath(const QString& startDirectory, const QString& folderName)
{
    return startDirectory + QStringLiteral("PrinterConfigs/") + folderName + QStringLiteral(".tcf");
}

std::optional<QByteArray> readPrinterConfigFile(const QString& path)
{
    // Opened for writing too, so a read-only record counts as missing; non-blocking, so a FIFO or a
    // device put in its place cannot hold the cycle, and then refused unless it is a regular file.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDWR | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    struct stat status {};
    // Root may open any file for writing: a record without any write permission is read-only for it too.
    const bool usable = ::fstat(fd, &status) == 0 && S_ISREG(status.st_mode)
                        && (status.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) != 0;
    QByteArray bytes(usable ? PrinterConfig::recordSize : 0, '\0');
    qsizetype filled = 0;
    while (filled < bytes.size()) {
        const ssize_t got = ::read(fd, bytes.data() + filled, static_cast<size_t>(bytes.size() - filled));
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            break;
        filled += got;
    }
    ::close(fd);
    if (!usable)
        return std::nullopt;
    bytes.truncate(filled);
    return bytes;
}

bool ReadPrinterConfig(Kernel& kernel, const QString& folderName)
{
    kernel.current = PrinterConfig{};

    const std::optional<QByteArray> bytes = readPrinterConfigFile(printerConfigPath(kernel.startDirectory, folderName));
    if (!bytes) {
        kernel.report(QStringLiteral("Printer settings are not defined!"), 0);
        kernel.configLoaded = false;
        return false;
    }

    PrinterConfig config = PrinterConfigRecord::decode(*bytes);
    if (config.copies < 1)
        config.copies = 1;
    if (config.copies > maxCopies) {
        kernel.report(QStringLiteral("%1 copies set for folder %2: printing %3")
                          .arg(config.copies)
                          .arg(folderName)
                          .arg(maxCopies),
                      0);
        config.copies = maxCopies;
    }
    if (config.border < 0)
        config.border = 0;
    if (config.countdownSeconds < 0)
        config.countdownSeconds = 10;
    kernel.current = config;
    kernel.configLoaded = true;
    return true;
}
