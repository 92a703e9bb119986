// Decoding of start and stop codes for raw jobs.
#include "engine/DecodeEscCodes.h"

#include <climits>

namespace {

bool isCSpace(char c)
{
    return c == ' ' || (c >= '\t' && c <= '\r');
}

/// The number at the start of text as atol reads it: blanks, a sign, digits; 0 without digits.
/// Out of range values saturate as strtol does.
long readNumber(QByteArrayView text)
{
    qsizetype i = 0;
    while (i < text.size() && isCSpace(text[i]))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    unsigned long magnitude = 0;
    const unsigned long limit = negative ? static_cast<unsigned long>(LONG_MAX) + 1 : LONG_MAX;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        const auto digit = static_cast<unsigned long>(text[i] - '0');
        magnitude = magnitude > (limit - digit) / 10 ? limit : magnitude * 10 + digit;
    }
    if (!negative)
        return static_cast<long>(magnitude);
    return magnitude == limit ? LONG_MIN : -static_cast<long>(magnitude);
}

} // namespace

QByteArray DecodeEscCodes(QByteArrayView source, int budget)
{
    QByteArray sequence;
    qsizetype position = 0;
    while (position < source.size() && budget > 0) {
        if (source[position] != '[') {
            sequence.append(source[position]);
            ++position;
            --budget;
            continue;
        }
        sequence.append(static_cast<char>(static_cast<unsigned long>(readNumber(source.sliced(position + 1))) & 0xFF));
        const qsizetype close = source.indexOf(']', position + 1);
        if (close < 0)
            return {};
        budget -= static_cast<int>(close - position + 1);
        position = close + 1;
    }
    const qsizetype zero = sequence.indexOf('\0');
    if (zero >= 0)
        sequence.truncate(zero);
    return sequence;
}
