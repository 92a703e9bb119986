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
    /// ms <= 0 returns at once, and so does every wait once a stop is requested.
    void PumpSleep(int ms);
    /// The program is ending: loops that wait for something give up and leave their file as it is.
    bool stopRequested() const;

private:
    EventPump& m_events;
    Clock& m_clock;
};
