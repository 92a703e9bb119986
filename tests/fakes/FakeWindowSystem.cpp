/*
 * An in-memory WindowSystem: windows sit in a vector in the order they were added, and each call
 * finds one by a linear search on its id. add hands out ids from a counter. minimizeNoActivate and
 * close record every request, even for unknown ids. close only records the request and calls the
 * onClose hook, so a window stays until the test calls remove. Queries on an unknown id return
 * neutral values: false, 0, an empty title, or the id itself from lastActivePopup.
 */
#include "tests/fakes/FakeWindowSystem.h"

#include <algorithm>

QList<WindowId> FakeWindowSystem::topLevelWindows() const
{
    QList<WindowId> ids;
    for (const FakeWindow& window : m_windows)
        ids.append(window.id);
    return ids;
}

bool FakeWindowSystem::isVisible(WindowId window) const
{
    const FakeWindow* found = find(window);
    return found && found->visible;
}

quint32 FakeWindowSystem::processId(WindowId window) const
{
    const FakeWindow* found = find(window);
    return found ? found->processId : 0;
}

void FakeWindowSystem::minimizeNoActivate(WindowId window)
{
    m_minimizeCalls.push_back(window);
    // The call is recorded before the lookup, so minimized() also lists ids that match no window.
    if (FakeWindow* found = find(window))
        found->minimized = true;
}

void FakeWindowSystem::close(WindowId window)
{
    m_closeCalls.push_back(window);
    // Closing removes nothing here; any effect, such as a delayed remove, comes from the test's
    // onClose.
    if (onClose)
        onClose(window);
}

WindowId FakeWindowSystem::lastActivePopup(WindowId window) const
{
    const FakeWindow* found = find(window);
    // With no popup set, the window itself is returned, so a result equal to the argument means no
    // dialog is open.
    return found && found->popup != 0 ? found->popup : window;
}

QString FakeWindowSystem::title(WindowId window) const
{
    const FakeWindow* found = find(window);
    return found ? found->title : QString();
}

WindowId FakeWindowSystem::findByClass(const QString& windowClass) const
{
    const auto it = std::find_if(m_windows.begin(), m_windows.end(),
                                 [&](const FakeWindow& window) { return window.windowClass == windowClass; });
    // The first window added with that class wins, and 0 means none was found.
    return it == m_windows.end() ? 0 : it->id;
}

WindowId FakeWindowSystem::add(const QString& windowClass, const QString& title, quint32 processId)
{
    FakeWindow window;
    // Ids start at 0x100 and only grow, so 0 is never handed out and can stand for "no window"
    // throughout.
    window.id = m_nextId++;
    window.windowClass = windowClass;
    window.title = title;
    window.processId = processId;
    m_windows.push_back(window);
    return window.id;
}

void FakeWindowSystem::remove(WindowId window)
{
    std::erase_if(m_windows, [window](const FakeWindow& w) { return w.id == window; });
    // Otherwise foregroundWindow() would keep answering a window that no longer exists.
    if (m_foreground == window)
        m_foreground = 0;
}

FakeWindowSystem::FakeWindow* FakeWindowSystem::find(WindowId window)
{
    const auto it = std::find_if(m_windows.begin(), m_windows.end(), [window](const FakeWindow& w) { return w.id == window; });
    return it == m_windows.end() ? nullptr : &*it;
}

const FakeWindowSystem::FakeWindow* FakeWindowSystem::find(WindowId window) const
{
    // Reuses the non-const search; the cast only lets it share that code and nothing is changed.
    return const_cast<FakeWindowSystem*>(this)->find(window);
}
