// A US keyboard layout in memory that records every key event.
#pragma once

#include "platform/Keyboard.h"

#include <QString>

#include <functional>
#include <vector>

class FakeKeyboard : public Keyboard {
public:
    struct Event {
        int virtualKey;
        int scanCode;
        bool keyUp;
        bool operator==(const Event&) const = default;
    };

    /// Letters, digits, blank and the US punctuation; nothing above 127.
    std::optional<KeyScan> scanCharacter(unsigned char character) const override;
    /// A made-up scan code that tells the keys apart.
    int scanCode(int virtualKey) const override { return virtualKey + scanCodeOffset; }
    void keyEvent(int virtualKey, int scanCode, bool keyUp) override;

    static constexpr int scanCodeOffset = 0x1000;
    const std::vector<Event>& events() const { return m_events; }
    void clear() { m_events.clear(); }
    /// The events as text, e.g. "+11 +50 -50 -11" for Ctrl+P (hex virtual keys, + down, - up).
    QString trace() const;
    /// Runs after every event, e.g. to let the focused application react.
    std::function<void(const Event&)> onEvent;

private:
    std::vector<Event> m_events;
};
