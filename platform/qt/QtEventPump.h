// The real event pump over Qt's event queue, and the application's quit request it reports.
#pragma once

#include "platform/EventPump.h"

class QtEventPump : public EventPump {
public:
    bool dispatchPending() override;

    /// Asks the application to quit: the message loop ends when control returns to it, and the next
    /// dispatch (also one in the middle of a pumped wait) reports the request once.
    void requestQuit();

private:
    bool m_quitRequested = false;
};
