// Synthesised keystrokes through the XTest extension, with the X keyboard map as the layout.
#pragma once

#include "platform/Keyboard.h"
#include "platform/linux/X11Connection.h"

class XTestKeyboard : public Keyboard {
public:
    /// Characters on the first or shifted level of a key; others (AltGr levels, keys the map lacks)
    /// cannot be typed.
    std::optional<KeyScan> scanCharacter(unsigned char character) const override;
    /// The X keycode of the key.
    int scanCode(int virtualKey) const override;
    void keyEvent(int virtualKey, int scanCode, bool keyUp) override;

private:
    X11Connection m_x;
};
