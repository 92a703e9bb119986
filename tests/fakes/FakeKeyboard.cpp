/*
 * Maps ASCII characters to a virtual key plus a Shift flag as a US layout places them, and records
 * each key event in order so tests can compare sequences or read them as a short trace.
 */
#include "tests/fakes/FakeKeyboard.h"

#include <QStringList>

#include <string_view>

namespace {

struct PunctuationKey {
    int virtualKey;
    char plain;
    char shifted;
};

// The US layout's punctuation keys and their virtual keys.
constexpr PunctuationKey punctuation[] = {
    {0xBA, ';', ':'}, {0xBB, '=', '+'}, {0xBC, ',', '<'}, {0xBD, '-', '_'}, {0xBE, '.', '>'}, {0xBF, '/', '?'},
    {0xC0, '`', '~'}, {0xDB, '[', '{'}, {0xDC, '\\', '|'}, {0xDD, ']', '}'}, {0xDE, '\'', '"'},
};
// Index i holds the character Shift gives on digit key i, so '!' at index 1 maps to the '1' key
// with Shift.
constexpr std::string_view shiftedDigits = ")!@#$%^&*(";

} // namespace

std::optional<Keyboard::KeyScan> FakeKeyboard::scanCharacter(unsigned char c) const
{
    // Lowercase letters use the uppercase letter's code as the virtual key, e.g. 'b' gives 0x42
    // without Shift.
    if (c >= 'a' && c <= 'z')
        return KeyScan{c - 'a' + 'A', 0};
    if (c >= 'A' && c <= 'Z')
        return KeyScan{c, ShiftBit};
    if ((c >= '0' && c <= '9') || c == ' ')
        return KeyScan{c, 0};
    if (const auto digit = shiftedDigits.find(static_cast<char>(c)); digit != std::string_view::npos)
        return KeyScan{static_cast<int>('0' + digit), ShiftBit};
    for (const PunctuationKey& key : punctuation) {
        if (c == static_cast<unsigned char>(key.plain))
            return KeyScan{key.virtualKey, 0};
        if (c == static_cast<unsigned char>(key.shifted))
            return KeyScan{key.virtualKey, ShiftBit};
    }
    return std::nullopt;
}

void FakeKeyboard::keyEvent(int virtualKey, int scanCode, bool keyUp)
{
    m_events.push_back({virtualKey, scanCode, keyUp});
    if (onEvent)
        onEvent(m_events.back());
}

QString FakeKeyboard::trace() const
{
    QStringList parts;
    for (const Event& event : m_events)
        parts.append((event.keyUp ? u'-' : u'+') + QString::number(event.virtualKey, 16).toUpper().rightJustified(2, u'0'));
    return parts.join(u' ');
}
