// Byte layout of the printer configuration record: 32-bit little-endian integers, one-byte flags.
#include "engine/PrinterConfigRecord.h"

#include "engine/AnsiText.h"

#include <QtEndian>

#include <cstring>

namespace {

// A text field's place in the record, as offset and width in bytes. The stored text ends at its
// first zero byte, or at the end of the field when it has none.
struct TextField {
    int offset;
    int width;
};

// The fields follow each other without gaps: the name takes bytes 0 to 99, the start codes 100 to
// 199, the stop codes 200 to 255, and the numbers begin at 256.
constexpr TextField printerNameField{0, 100};
constexpr TextField startCodesField{100, 100};
constexpr TextField stopCodesField{200, 56};
// Integers take four bytes and flags take one. Bytes 286 and 287 lie between followJob and
// countdownSeconds and are never read or written, so an encoded record keeps them zero.
constexpr int copiesOffset = 256;
constexpr int borderOffset = 260;
constexpr int fitToPageOffset = 264;
constexpr int forceLandscapeOffset = 265;
constexpr int forcePortraitOffset = 266;
constexpr int neverScaleOffset = 267;
constexpr int dpiXOffset = 268;
constexpr int dpiYOffset = 272;
constexpr int widthMmOffset = 276;
constexpr int heightMmOffset = 280;
constexpr int askForCopiesOffset = 284;
constexpr int followJobOffset = 285;
constexpr int countdownSecondsOffset = 288;

// Callers pass a record already widened to recordSize, so the field lies inside it. strnlen stops
// at the first zero byte or at the field's width, so a name field of 100 non-zero bytes yields all
// 100 of them.
QByteArray readBytes(const QByteArray& record, TextField field)
{
    const char* start = record.constData() + field.offset;
    return QByteArray(start, static_cast<qsizetype>(strnlen(start, static_cast<size_t>(field.width))));
}

qint32 readInt(const QByteArray& record, int offset)
{
    return qFromLittleEndian<qint32>(record.constData() + offset);
}

quint8 readFlag(const QByteArray& record, int offset)
{
    return static_cast<quint8>(record.at(offset));
}

// No terminator is written here. The record starts zero-filled and encode has already refused any
// text of width or more bytes, so a zero always follows the text. For example, 55 bytes of stop
// codes still leave byte 255 zero.
void writeText(QByteArray& record, TextField field, const QByteArray& utf8)
{
    std::memcpy(record.data() + field.offset, utf8.constData(), static_cast<size_t>(utf8.size()));
}

void writeInt(QByteArray& record, int offset, qint32 value)
{
    qToLittleEndian<qint32>(value, record.data() + offset);
}

void writeFlag(QByteArray& record, int offset, quint8 value)
{
    record[offset] = static_cast<char>(value);
}

} // namespace

PrinterConfig PrinterConfigRecord::decode(QByteArrayView bytes)
{
    // Copying into a zero-filled record of full size keeps every read below in bounds. For
    // example, a 260-byte input keeps its texts and copies, but border, the flags, the sizes and
    // the countdown all read as zero. Bytes past recordSize are ignored.
    QByteArray record(PrinterConfig::recordSize, '\0');
    std::memcpy(record.data(), bytes.data(),
                static_cast<size_t>(qMin<qsizetype>(bytes.size(), PrinterConfig::recordSize)));

    PrinterConfig config;
    // Only the printer name becomes text here. The code fields stay raw bytes for sending, and
    // codesText turns them into text only for display.
    config.printerName = withoutControlCharacters(decodeAnsiText(readBytes(record, printerNameField)));
    config.startCodes = readBytes(record, startCodesField);
    config.stopCodes = readBytes(record, stopCodesField);
    config.copies = readInt(record, copiesOffset);
    config.border = readInt(record, borderOffset);
    config.fitToPage = readFlag(record, fitToPageOffset);
    config.forceLandscape = readFlag(record, forceLandscapeOffset);
    config.forcePortrait = readFlag(record, forcePortraitOffset);
    config.neverScale = readFlag(record, neverScaleOffset);
    config.dpiX = readInt(record, dpiXOffset);
    config.dpiY = readInt(record, dpiYOffset);
    config.widthMm = readInt(record, widthMmOffset);
    config.heightMm = readInt(record, heightMmOffset);
    config.askForCopies = readFlag(record, askForCopiesOffset);
    config.followJob = readFlag(record, followJobOffset);
    config.countdownSeconds = readInt(record, countdownSecondsOffset);
    return config;
}

QString PrinterConfigRecord::codesText(const QByteArray& codes)
{
    return decodeAnsiText(codes);
}

QString PrinterConfigRecord::textTooLong(const PrinterConfig& config)
{
    struct Check {
        qsizetype bytes;
        int maxBytes;
        const char* label;
    };
    // Sizes are counted in UTF-8 bytes, not characters: 50 two-byte characters make 100 bytes,
    // which is over the limit of 99. The checks run in the order name, start codes, stop codes,
    // and the first one over its limit gives the message.
    for (const Check& check : {Check{config.printerName.toUtf8().size(), printerNameMaxBytes, "Printer name"},
                               Check{config.startCodes.size(), startCodesMaxBytes, "Start codes"},
                               Check{config.stopCodes.size(), stopCodesMaxBytes, "Stop codes"}}) {
        if (check.bytes > check.maxBytes)
            return QStringLiteral("%1 is too long (at most %2 bytes)")
                .arg(QLatin1StringView(check.label))
                .arg(check.maxBytes);
    }
    return {};
}

std::optional<QByteArray> PrinterConfigRecord::encode(const PrinterConfig& config)
{
    // Refusing here means no field is ever cut short and writeText never runs past its field.
    if (!textTooLong(config).isEmpty())
        return std::nullopt;

    // The zero fill gives every text its terminator and every byte not written below a value of
    // zero.
    QByteArray record(PrinterConfig::recordSize, '\0');
    writeText(record, printerNameField, config.printerName.toUtf8());
    writeText(record, startCodesField, config.startCodes);
    writeText(record, stopCodesField, config.stopCodes);
    writeInt(record, copiesOffset, config.copies);
    writeInt(record, borderOffset, config.border);
    writeFlag(record, fitToPageOffset, config.fitToPage);
    writeFlag(record, forceLandscapeOffset, config.forceLandscape);
    writeFlag(record, forcePortraitOffset, config.forcePortrait);
    writeFlag(record, neverScaleOffset, config.neverScale);
    writeInt(record, dpiXOffset, config.dpiX);
    writeInt(record, dpiYOffset, config.dpiY);
    writeInt(record, widthMmOffset, config.widthMm);
    writeInt(record, heightMmOffset, config.heightMm);
    writeFlag(record, askForCopiesOffset, config.askForCopies);
    writeFlag(record, followJobOffset, config.followJob);
    writeInt(record, countdownSecondsOffset, config.countdownSeconds);
    return record;
}
