// Pumped waits: the program's own windows stay alive while the engine and the hand-offs wait.
#pragma once

class Clock;
class EventPump;

class MessagePump {
public:
    MessagePump(EventPump& events, Clock& clock);

    /// Dispatches every pending event; a quit request ends the pump and is consumed.
    void PumpMessages();
    /// Waits ms milliseconds by the clock in slices of at most 10 ms, pumping before each slice.
    /// ms <= 0 returns at once.
    void PumpSleep(int ms);

private:
    EventPump& m_events;
    Clock& m_clock;
};
