// The per-folder printer configuration record (512 bytes on disk, little-endian).
#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

struct PrinterConfig {
    static constexpr int recordSize = 512;

    QString printerName;   ///< at most 99 bytes on disk
    QByteArray startCodes; ///< escape notation as stored, at most 99 bytes: decoded byte by byte
    QByteArray stopCodes;  ///< escape notation as stored, at most 55 bytes
    qint32 copies = 0;
    qint32 border = 0; ///< printer dots
    quint8 fitToPage = 0;
    quint8 forceLandscape = 0;
    quint8 forcePortrait = 0;
    quint8 neverScale = 0;
    qint32 dpiX = 0;
    qint32 dpiY = 0;
    qint32 widthMm = 0;
    qint32 heightMm = 0;
    quint8 askForCopies = 0;
    /// Remove the file only once the printer finished its jobs (stored in a byte that was reserved,
    /// so records written before it read as off).
    quint8 followJob = 0;
    qint32 countdownSeconds = 0;

    // Flags count as on only when exactly 1, except fitToPage, which any non-zero byte sets.
    bool fitsToPage() const { return fitToPage != 0; }
    bool landscapeForced() const { return forceLandscape == 1; }
    bool portraitForced() const { return forcePortrait == 1; }
    bool neverScaled() const { return neverScale == 1; }
    bool asksForCopies() const { return askForCopies == 1; }
    bool followsJob() const { return followJob == 1; }
};
