// Registry of the main window's control handlers.
#include "core/ControlHandlers.h"

void ControlHandlers::add(Event event, Control control, Handler handler)
{
    m_handlers[{event, control}].push_back(std::move(handler));
}

bool ControlHandlers::dispatch(Event event, Control control) const
{
    const auto found = m_handlers.find({event, control});
    if (found == m_handlers.end())
        return false;
    // A copy: a handler may register further handlers while it runs.
    const std::vector<Handler> handlers = found->second;
    for (const Handler& handler : handlers)
        handler();
    return true;
}
