/*
 * Plays the copies dialog in memory, passing operator clicks and state changes to the attached
 * CopiesDialogEvents. Its countdown timer is a chain of FakeClock events one virtual second apart;
 * each tick schedules the next.
 */
#include "tests/fakes/FakeCopiesDialogView.h"

#include "platform/CopiesDialogEvents.h"
#include "tests/fakes/FakeClock.h"

#include <QFileInfo>

#include <algorithm>

namespace {
constexpr int timerIntervalMs = 1000;
}

void FakeCopiesDialogView::setCopies(int copies)
{
    // Copies stay within 1 to 99, so setCopies(0) gives 1. Only an actual change restarts the
    // countdown.
    copies = std::clamp(copies, 1, 99);
    if (copies == m_copies)
        return;
    m_copies = copies;
    if (m_events)
        m_events->restartCountdown();
}

void FakeCopiesDialogView::setTimerRunning(bool running)
{
    if (running == m_timerRunning)
        return;
    m_timerRunning = running;
    // Bumping the generation makes any tick scheduled by an earlier run return without effect.
    ++m_timerGeneration;
    if (running)
        scheduleTick();
}

void FakeCopiesDialogView::scheduleTick()
{
    const int generation = m_timerGeneration;
    m_clock.at(m_clock.monotonicMs() + timerIntervalMs, [this, generation] {
        if (!m_timerRunning || generation != m_timerGeneration)
            return;
        ++m_ticks;
        // The next tick is scheduled before the handler runs, so a handler that stops the timer
        // still cancels it through the generation check.
        scheduleTick();
        if (m_events)
            m_events->countDownOneSecond();
    });
}

bool FakeCopiesDialogView::loadPreview(const QString& path)
{
    if (!QFileInfo(path).isFile())
        return false;
    m_preview = path;
    return true;
}

void FakeCopiesDialogView::clickCountdown()
{
    m_countdownEnabled = !m_countdownEnabled;
    if (m_events)
        m_events->toggleCountdown();
}

void FakeCopiesDialogView::clickCloseBox()
{
    m_visible = false;
    if (m_events)
        m_events->closed();
}

void FakeCopiesDialogView::clickAbort()
{
    if (m_events)
        m_events->abortPrintOut();
}

void FakeCopiesDialogView::resize(int width, int height)
{
    m_geometry.setSize({width, height});
    if (m_events)
        m_events->placeBottomControls();
}
