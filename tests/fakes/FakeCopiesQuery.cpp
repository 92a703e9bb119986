/*
 * Showing records what was displayed and schedules the operator's answer on the clock
 * answerAfterMs later. Until a pump fires that event, the dialog stays visible with the shown
 * copies.
 */
#include "tests/fakes/FakeCopiesQuery.h"

#include "tests/fakes/FakeClock.h"

void FakeCopiesQuery::show(int seconds, int copies)
{
    ++showings;
    shownSeconds = seconds;
    shownCopies = copies;
    m_copies = copies;
    m_abortJob = false;
    m_visible = true;
    m_clock.at(m_clock.monotonicMs() + answerAfterMs, [this] {
        if (answerCopies > 0)
            m_copies = answerCopies;
        m_abortJob = answerAbort;
        m_visible = false;
        closedAtMs = m_clock.monotonicMs();
    });
}

void FakeCopiesQuery::loadPreview(const QString& path)
{
    previews.append(path);
    if (onLoadPreview)
        onLoadPreview();
}
