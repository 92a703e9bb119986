// Port: hands pending window-system events to the program's own handlers.
#pragma once

class EventPump {
public:
    virtual ~EventPump() = default;

    /// Dispatches every pending event. Returns false when a quit request was met: the request
    /// is consumed and the events queued behind it stay queued.
    virtual bool dispatchPending() = 0;
    /// The program has been asked to end (a termination signal or Quit); stays true from then on.
    /// Waits end at once, so the program can stop within seconds wherever it is.
    virtual bool stopRequested() const = 0;
};
