// The main window as a map of control states, starting as the form is designed; the test hears
// clicks and changes through its own hooks, and the timer is a flag.
#pragma once

#include "platform/headless/HeadlessMainView.h"

#include <functional>

class FakeMainView : public HeadlessMainView {
public:
    void setTimerEnabled(bool enabled) override { m_timerEnabled = enabled; }
    bool isTimerEnabled() const override { return m_timerEnabled; }

    /// What a check box's click handler would do; called when setChecked changes the state.
    std::function<void(Control)> onClick;
    /// What a text or value change would raise; called when setText or setValue changes the content.
    std::function<void(Control)> onChange;

protected:
    void raiseClicked(Control control) override
    {
        if (onClick)
            onClick(control);
    }
    void raiseChanged(Control control) override
    {
        if (onChange)
            onChange(control);
    }

private:
    bool m_timerEnabled = false;
};
