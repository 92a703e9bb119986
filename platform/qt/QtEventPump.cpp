// Each dispatch lets Qt process what is queued; a stop request stays set once it came.
#include "platform/qt/QtEventPump.h"

#include "platform/qt/TerminationSignalWatcher.h"

#include <QCoreApplication>
#include <QThread>

bool QtEventPump::dispatchPending()
{
    if (!m_quitRequested)
        QCoreApplication::processEvents();
    if (m_quitRequested) {
        m_quitRequested = false;
        return false;
    }
    return true;
}

void QtEventPump::requestQuit()
{
    m_quitRequested = true;
    m_stopRequested = true;
    // exit() rather than quit(): quit() first asks every window to close, and the main window refuses.
    // Outside any event loop there is nothing to end, and exit() would end the next loop at its start.
    if (QThread::currentThread()->loopLevel() > 0)
        QCoreApplication::exit(0);
}

bool QtEventPump::stopRequested() const
{
    return m_stopRequested || TerminationSignalWatcher::terminationSignalled();
}
