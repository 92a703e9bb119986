// The real event pump over Qt's event queue, and the application's quit request it reports.
#pragma once

#include "platform/EventPump.h"

class QtEventPump : public EventPump {
public:
    bool dispatchPending() override;
    /// Quit was asked for, or a termination signal arrived (seen even before its event is dispatched).
    bool stopRequested() const override;

    /// Asks the application to quit: the message loop ends when control returns to it, and the next
    /// dispatch (also one in the middle of a pumped wait) reports the request once.
    void requestQuit();

private:
    bool m_quitRequested = false;
    bool m_stopRequested = false;
};
