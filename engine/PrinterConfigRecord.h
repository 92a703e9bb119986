// The 512-byte on-disk form of a PrinterConfig: decoding, encoding and the text field limits.
#pragma once

#include "engine/PrinterConfig.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <optional>

/// Texts are stored as UTF-8 bytes ending with a zero byte inside their field, so a field of
/// 100 bytes holds at most 99 bytes of text. A text that does not fit is refused, never cut:
/// a shortened printer name could select another printer, and shortened escape codes would send
/// other bytes than the operator wrote.
class PrinterConfigRecord {
public:
    static constexpr int printerNameMaxBytes = 99;
    static constexpr int startCodesMaxBytes = 99;
    static constexpr int stopCodesMaxBytes = 55;

    /// Reads a record of up to 512 bytes; missing bytes count as zero. No clamps are applied.
    static PrinterConfig decode(QByteArrayView bytes);
    /// The zero-filled 512-byte record, or nothing when a text does not fit its field.
    static std::optional<QByteArray> encode(const PrinterConfig& config);
    /// Why config cannot be encoded, e.g. "Printer name is too long (at most 99 bytes)"; empty when it can.
    static QString textTooLong(const PrinterConfig& config);
};
