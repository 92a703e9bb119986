// The real clock: local time, a monotonic counter and a plain sleep of the thread.
#pragma once

#include "platform/Clock.h"

#include <QElapsedTimer>

class QtClock : public Clock {
public:
    QtClock();

    QDateTime now() const override;
    qint64 monotonicMs() const override;
    void sleep(int ms) override;

private:
    QElapsedTimer m_started;
};
