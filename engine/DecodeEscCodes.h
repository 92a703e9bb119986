// Escape notation: plain characters stand for themselves, "[27]" for the byte 1B.
#pragma once

#include <QByteArray>
#include <QByteArrayView>

/// Decodes at most budget source characters (bytes of the stored text). A bracketed code takes
/// its number as atol reads it and sends its low 8 bits; it is decoded whole even past the budget,
/// and decoding stops after it. A "[" without a closing "]" empties the whole sequence. The result
/// ends before the first zero byte.
QByteArray DecodeEscCodes(QByteArrayView source, int budget);
