// Keystroke scripts: translated into action codes first, then played as key events.
#include "handoff/KeystrokeSender.h"

#include "core/MessagePump.h"
#include "platform/Keyboard.h"
#include "platform/WindowSystem.h"

#include <array>
#include <string_view>

namespace {

constexpr int titleLength = 244;
constexpr int pollMs = 100;
constexpr int pauseMs = 500;
constexpr int functionKeyOffset = 116; // code 228 is F1, virtual key 0x70

// Navigation keys by code - 240, then Shift, Control and Alt for the modifier codes.
constexpr std::array<int, 13> keyTable{0x24, 0x23, 0x26, 0x28, 0x25, 0x27, 0x21, 0x22, 0x2D, 0x2E,
                                       Keyboard::vkShift, Keyboard::vkControl, Keyboard::vkMenu};

struct FixedToken {
    std::string_view text;
    std::vector<unsigned char> codes;
};

using C = KeystrokeSender;

// Tokens without a character of their own, in the order they are tried (the forms with a character,
// "<Alt-c>", "<Ctl-c>" and "<Shift-c>", are tried between them, see translate()).
const std::vector<FixedToken>& tokensBeforeAlt()
{
    static const std::vector<FixedToken> tokens{
        {"<>", {C::Pause}},
        {"<Shift+>", {C::ShiftDown}},
        {"<Shift->", {C::ShiftUp}},
        {"<Alt-F4>", {C::AltDown, C::FirstFunctionKey + 3, C::AltUp}},
    };
    return tokens;
}

const std::vector<FixedToken>& tokensAfterShiftChar()
{
    static const std::vector<FixedToken> tokens{
        {"<Tab>", {9}},
        {"<Ret>", {13}},
        {"<Esc>", {27}},
        {"<F1>", {228}}, {"<F2>", {229}}, {"<F3>", {230}}, {"<F4>", {231}}, {"<F5>", {232}},
        {"<F6>", {233}}, {"<F7>", {234}}, {"<F8>", {235}}, {"<F9>", {236}},
        {"<F10>", {237}}, {"<F11>", {238}}, {"<F12>", {239}},
        {"<Left>", {244}}, {"<Right>", {245}}, {"<Up>", {242}}, {"<Down>", {243}},
        {"<Home>", {240}}, {"<End>", {241}}, {"<PgUp>", {246}}, {"<PgDn>", {247}},
        {"<Ins>", {248}}, {"<Del>", {249}},
    };
    return tokens;
}

/// A modifier around one character: prefix, character, closing bracket (not looked at).
struct CharToken {
    std::string_view prefix;
    unsigned char down;
    unsigned char up;
};

} // namespace

KeystrokeSender::KeystrokeSender(WindowSystem& windows, Keyboard& keyboard, MessagePump& pump)
    : m_windows(windows), m_keyboard(keyboard), m_pump(pump)
{
}

bool KeystrokeSender::ForegroundTitleContains(const QString& text) const
{
    if (text.isEmpty())
        return false;
    const WindowId window = m_windows.foregroundWindow();
    if (window == 0)
        return false;
    return m_windows.title(window).left(titleLength).contains(text, Qt::CaseSensitive);
}

bool KeystrokeSender::WaitForWindowTitle(const QString& text, int timeoutMs)
{
    int elapsed = 0;
    for (;;) {
        if (ForegroundTitleContains(text))
            return true;
        m_pump.PumpSleep(pollMs);
        elapsed += pollMs;
        if (elapsed > timeoutMs)
            return false;
    }
}

std::vector<unsigned char> KeystrokeSender::translate(const QByteArray& script)
{
    const std::string_view text(script.constData(), static_cast<std::size_t>(script.size()));
    std::vector<unsigned char> codes;
    codes.reserve(text.size());

    const auto tryFixed = [&](const std::vector<FixedToken>& tokens, std::size_t& pos) {
        for (const FixedToken& token : tokens) {
            if (text.substr(pos).starts_with(token.text)) {
                codes.insert(codes.end(), token.codes.begin(), token.codes.end());
                pos += token.text.size();
                return true;
            }
        }
        return false;
    };
    // The character after the prefix is typed with the modifier held; the one after it is skipped.
    const auto tryChar = [&](const CharToken& token, std::size_t& pos) {
        const std::size_t charPos = pos + token.prefix.size();
        if (!text.substr(pos).starts_with(token.prefix) || charPos >= text.size())
            return false;
        codes.insert(codes.end(), {token.down, static_cast<unsigned char>(text[charPos]), token.up});
        pos = std::min(charPos + 2, text.size());
        return true;
    };
    const auto tryShiftTab = [&](std::size_t& pos) {
        if (!text.substr(pos).starts_with("<Shift-Tab>"))
            return false;
        codes.insert(codes.end(), {ShiftDown, 9, ShiftUp});
        pos += 11;
        return true;
    };

    std::size_t pos = 0;
    while (pos < text.size() && text[pos] != '\0') {
        if (text[pos] == '<'
            && (tryFixed(tokensBeforeAlt(), pos) || tryChar({"<Alt-", AltDown, AltUp}, pos)
                || tryChar({"<Ctl-", CtrlDown, CtrlUp}, pos) || tryShiftTab(pos)
                || tryChar({"<Shift-", ShiftDown, ShiftUp}, pos) || tryFixed(tokensAfterShiftChar(), pos)))
            continue;
        codes.push_back(static_cast<unsigned char>(text[pos]));
        ++pos;
    }
    return codes;
}

bool KeystrokeSender::SendKeys(const QByteArray& script, const QString& windowTitle, int timeoutMs)
{
    if (!windowTitle.isEmpty() && !WaitForWindowTitle(windowTitle, timeoutMs))
        return false;
    bool played = false;
    for (const unsigned char code : translate(script)) {
        if (code == Pause) {
            m_pump.PumpSleep(pauseMs);
            continue;
        }
        played = play(code) || played;
        m_pump.PumpMessages();
    }
    return played;
}

bool KeystrokeSender::play(unsigned char code)
{
    if (code >= ShiftDown) {
        const int key = keyTable[10 + (code - ShiftDown) / 2];
        const bool up = (code - ShiftDown) % 2 == 1;
        m_keyboard.keyEvent(key, m_keyboard.scanCode(key), up);
        return true;
    }
    Keyboard::KeyScan scan;
    if (code >= FirstNavigationKey) {
        scan.virtualKey = keyTable[code - FirstNavigationKey];
    } else if (code >= FirstFunctionKey) {
        scan.virtualKey = code - functionKeyOffset;
    } else if (code < 32) {
        scan.virtualKey = code;
    } else if (const auto typed = m_keyboard.scanCharacter(code)) {
        scan = *typed;
    } else {
        return false; // the keyboard layout has no key for this character
    }
    pressModifiers(scan.shiftState, false);
    const int scanCode = m_keyboard.scanCode(scan.virtualKey);
    m_keyboard.keyEvent(scan.virtualKey, scanCode, false);
    m_keyboard.keyEvent(scan.virtualKey, scanCode, true);
    pressModifiers(scan.shiftState, true);
    return true;
}

void KeystrokeSender::pressModifiers(int shiftState, bool keyUp)
{
    struct Modifier {
        int bit;
        int key;
    };
    static constexpr std::array<Modifier, 3> order{
        {{Keyboard::ShiftBit, Keyboard::vkShift}, {Keyboard::CtrlBit, Keyboard::vkControl}, {Keyboard::AltBit, Keyboard::vkMenu}}};
    const auto send = [&](const Modifier& modifier) {
        if (shiftState & modifier.bit)
            m_keyboard.keyEvent(modifier.key, 0, keyUp);
    };
    if (keyUp) {
        for (auto it = order.rbegin(); it != order.rend(); ++it)
            send(*it);
    } else {
        for (const Modifier& modifier : order)
            send(modifier);
    }
}
