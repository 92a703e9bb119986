// Wall time for reports, a steady clock for every wait.
#include "platform/qt/QtClock.h"

#include <QThread>

QtClock::QtClock()
{
    m_started.start();
}

QDateTime QtClock::now() const
{
    return QDateTime::currentDateTime();
}

qint64 QtClock::monotonicMs() const
{
    return m_started.elapsed();
}

void QtClock::sleep(int ms)
{
    if (ms > 0)
        QThread::msleep(static_cast<unsigned long>(ms));
}
