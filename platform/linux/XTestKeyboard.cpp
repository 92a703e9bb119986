// Virtual keys map to keysyms, keysyms to keycodes; the keycode serves as the scan code.
#include "platform/linux/XTestKeyboard.h"

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <array>
#include <utility>

namespace {

// A character's key is named by its keycode in a range of its own, above the standard virtual keys.
constexpr int keycodeKeyBase = 0x10000;

KeySym keysymOfVirtualKey(int virtualKey)
{
    static constexpr std::array<std::pair<int, KeySym>, 38> table{{
        {0x08, XK_BackSpace}, {0x09, XK_Tab},       {0x0D, XK_Return},       {0x10, XK_Shift_L},
        {0x11, XK_Control_L}, {0x12, XK_Alt_L},     {0x13, XK_Pause},        {0x14, XK_Caps_Lock},
        {0x1B, XK_Escape},    {0x20, XK_space},     {0x21, XK_Prior},        {0x22, XK_Next},
        {0x23, XK_End},       {0x24, XK_Home},      {0x25, XK_Left},         {0x26, XK_Up},
        {0x27, XK_Right},     {0x28, XK_Down},      {0x2D, XK_Insert},       {0x2E, XK_Delete},
        {0x5B, XK_Super_L},   {0x5D, XK_Menu},      {0x6A, XK_KP_Multiply},  {0x6B, XK_KP_Add},
        {0x6D, XK_KP_Subtract}, {0x6E, XK_KP_Decimal}, {0x6F, XK_KP_Divide}, {0xBA, XK_semicolon},
        {0xBB, XK_equal},     {0xBC, XK_comma},     {0xBD, XK_minus},        {0xBE, XK_period},
        {0xBF, XK_slash},     {0xC0, XK_grave},     {0xDB, XK_bracketleft},  {0xDC, XK_backslash},
        {0xDD, XK_bracketright}, {0xDE, XK_apostrophe},
    }};
    if (virtualKey >= '0' && virtualKey <= '9')
        return XK_0 + static_cast<KeySym>(virtualKey - '0');
    if (virtualKey >= 'A' && virtualKey <= 'Z')
        return XK_a + static_cast<KeySym>(virtualKey - 'A');
    if (virtualKey >= 0x60 && virtualKey <= 0x69)
        return XK_KP_0 + static_cast<KeySym>(virtualKey - 0x60);
    if (virtualKey >= 0x70 && virtualKey <= 0x7B)
        return XK_F1 + static_cast<KeySym>(virtualKey - 0x70);
    for (const auto& [key, keysym] : table) {
        if (key == virtualKey)
            return keysym;
    }
    return NoSymbol;
}

} // namespace

std::optional<Keyboard::KeyScan> XTestKeyboard::scanCharacter(unsigned char character) const
{
    Display* display = m_x.display();
    // Latin-1 characters are their own keysyms; control characters have no key of their own.
    if (!display || character < 0x20 || (character >= 0x7F && character < 0xA0))
        return std::nullopt;
    const KeySym keysym = character;
    const KeyCode keycode = XKeysymToKeycode(display, keysym);
    if (keycode == 0)
        return std::nullopt;
    for (const int level : {0, 1}) {
        if (XkbKeycodeToKeysym(display, keycode, 0, level) == keysym)
            return KeyScan{keycodeKeyBase + keycode, level == 1 ? ShiftBit : 0};
    }
    return std::nullopt;
}

int XTestKeyboard::scanCode(int virtualKey) const
{
    if (virtualKey > keycodeKeyBase)
        return virtualKey - keycodeKeyBase;
    const KeySym keysym = keysymOfVirtualKey(virtualKey);
    if (!m_x.display() || keysym == NoSymbol)
        return 0;
    return XKeysymToKeycode(m_x.display(), keysym);
}

void XTestKeyboard::keyEvent(int virtualKey, int scanCode, bool keyUp)
{
    Display* display = m_x.display();
    const int keycode = scanCode != 0 ? scanCode : this->scanCode(virtualKey);
    if (!display || keycode <= 0)
        return;
    XTestFakeKeyEvent(display, static_cast<unsigned int>(keycode), keyUp ? False : True, CurrentTime);
    XFlush(display);
}
