// Plays keystroke scripts into the focused window and waits for a window title to come to the front.
#pragma once

#include <QByteArray>
#include <QString>

#include <vector>

class Keyboard;
class MessagePump;
class WindowSystem;

/// A script is single-byte text: literal characters typed as they stand, and tokens in angle brackets
/// for keys ("<Ret>", "<F10>", "<PgDn>"), combinations ("<Ctl-p>", "<Alt-F4>", "<Shift-Tab>"), Shift held
/// across characters ("<Shift+>" ... "<Shift->") and pauses of 500 ms ("<>").
class KeystrokeSender {
public:
    /// One action of a translated script.
    enum Code : unsigned char {
        Pause = 1,
        FirstFunctionKey = 228, ///< F1; F12 is 239
        FirstNavigationKey = 240, ///< Home, End, Up, Down, Left, Right, PgUp, PgDn, Ins, Del
        ShiftDown = 250,
        ShiftUp = 251,
        CtrlDown = 252,
        CtrlUp = 253,
        AltDown = 254,
        AltUp = 255,
    };

    KeystrokeSender(WindowSystem& windows, Keyboard& keyboard, MessagePump& pump);

    /// The foreground window's title (its first 244 characters) contains text, case-sensitively.
    bool ForegroundTitleContains(const QString& text) const;
    /// Looks every 100 ms; true as soon as the foreground title contains text, false once more than
    /// timeoutMs have passed.
    bool WaitForWindowTitle(const QString& text, int timeoutMs);
    /// Waits for windowTitle (unless empty), then plays the script. False when the wait failed
    /// (nothing typed) or no key was played.
    bool SendKeys(const QByteArray& script, const QString& windowTitle, int timeoutMs);

    /// The first pass: the script as a string of action codes.
    static std::vector<unsigned char> translate(const QByteArray& script);

private:
    bool play(unsigned char code);
    void pressModifiers(int shiftState, bool keyUp);

    WindowSystem& m_windows;
    Keyboard& m_keyboard;
    MessagePump& m_pump;
};
