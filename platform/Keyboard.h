// Port: synthesised key presses and the keyboard layout's mapping of characters to keys.
#pragma once

#include <optional>

class Keyboard {
public:
    /// Modifier bits a character needs on top of its key.
    enum ShiftBits { ShiftBit = 1, CtrlBit = 2, AltBit = 4 };

    struct KeyScan {
        int virtualKey = 0;
        int shiftState = 0;
    };

    /// Virtual keys the sender plays by number.
    static constexpr int vkShift = 0x10;
    static constexpr int vkControl = 0x11;
    static constexpr int vkMenu = 0x12;

    virtual ~Keyboard() = default;

    /// The key and modifiers that type the character (single-byte, Latin-1); none when the
    /// layout cannot type it.
    virtual std::optional<KeyScan> scanCharacter(unsigned char character) const = 0;
    /// The hardware scan code of a virtual key; 0 when the layout has no such key.
    virtual int scanCode(int virtualKey) const = 0;
    /// Queues a key event to the window that has the keyboard focus. Scan code 0 stands for the
    /// virtual key's own key.
    virtual void keyEvent(int virtualKey, int scanCode, bool keyUp) = 0;
};
