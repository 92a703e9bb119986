// The 512-byte on-disk form of a PrinterConfig: decoding, encoding and the text field limits.
#pragma once

#include "core/PrinterConfig.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <optional>

/// Texts are stored as bytes ending with a zero byte inside their field, so a field of 100 bytes
/// holds at most 99 bytes of text. We write UTF-8; records copied from Windows hold its ANSI code
/// page, so the printer name is read as UTF-8 when valid, else as Windows-1252, and escape codes
/// keep their stored bytes. A text that does not fit is refused, never cut: a shortened printer
/// name could select another printer, and shortened escape codes would send other bytes than the
/// operator wrote.
class PrinterConfigRecord {
public:
    static constexpr int printerNameMaxBytes = 99;
    static constexpr int startCodesMaxBytes = 99;
    static constexpr int stopCodesMaxBytes = 55;

    /// Reads a record of up to 512 bytes; missing bytes count as zero. No clamps are applied.
    /// Control characters of a damaged printer name become U+FFFD: no printer is named so, and the
    /// name reaches the log.
    static PrinterConfig decode(QByteArrayView bytes);
    /// Escape codes as the operator sees and edits them.
    static QString codesText(const QByteArray& codes);
    /// The zero-filled 512-byte record, or nothing when a text does not fit its field.
    static std::optional<QByteArray> encode(const PrinterConfig& config);
    /// Why config cannot be encoded, e.g. "Printer name is too long (at most 99 bytes)"; empty when it can.
    static QString textTooLong(const PrinterConfig& config);
};
