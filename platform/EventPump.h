// Port: hands pending window-system events to the program's own handlers.
#pragma once

class EventPump {
public:
    virtual ~EventPump() = default;

    /// Dispatches every pending event. Returns false when a quit request was met: the request
    /// is consumed and the events queued behind it stay queued.
    virtual bool dispatchPending() = 0;
};
