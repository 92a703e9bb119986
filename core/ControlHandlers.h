// Registry of the main window's control handlers, so each subsystem plugs in its own.
#pragma once

#include "platform/Control.h"

#include <functional>
#include <map>
#include <utility>
#include <vector>

/// Who handles what on the main window's controls.
///
/// A subsystem registers its handlers once, at start-up (in the composition root or in its own
/// constructor), e.g.
///
///     handlers.onClicked(Control::LogFileName, [&] { setup.applyLogFileName(); });
///     handlers.onMouseUp(Control::DeleteAfterPrint, [&] { setup.updateArchiveFolderEnabled(); });
///
/// The main window logic routes every clicked / mouseUp / changed / keyReleased / itemPicked event of the
/// view here. Several handlers of one event on one control all run, in the order they were registered. A
/// handler registered while an event is being dispatched takes part from the next event on.
class ControlHandlers {
public:
    using Handler = std::function<void()>;
    enum class Event { Clicked, MouseUp, Changed, KeyReleased, ItemPicked };

    void add(Event event, Control control, Handler handler);
    void onClicked(Control control, Handler handler) { add(Event::Clicked, control, std::move(handler)); }
    void onMouseUp(Control control, Handler handler) { add(Event::MouseUp, control, std::move(handler)); }
    void onChanged(Control control, Handler handler) { add(Event::Changed, control, std::move(handler)); }
    void onKeyReleased(Control control, Handler handler)
    {
        add(Event::KeyReleased, control, std::move(handler));
    }
    void onItemPicked(Control list, Handler handler) { add(Event::ItemPicked, list, std::move(handler)); }

    /// Runs the handlers of the event on the control; false when it has none.
    bool dispatch(Event event, Control control) const;

private:
    std::map<std::pair<Event, Control>, std::vector<Handler>> m_handlers;
};
