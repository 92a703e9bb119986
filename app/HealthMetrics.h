// The figures of the status file: per folder what waits and what was printed, and the last cycle.
#pragma once

#include <QDateTime>
#include <QMap>
#include <QString>

struct FolderFigures {
    /// Files left in the folder after the last cycle that looked at it.
    int waiting = 0;
    /// When the longest-waiting of them was first seen; invalid when none waits.
    QDateTime oldestWaitingSince;
    quint64 printed = 0;
    /// Attempts that did not print, files not yet complete included.
    quint64 failedAttempts = 0;
};

struct HealthMetrics {
    /// Keyed by folder name.
    QMap<QString, FolderFigures> folders;
    /// When the last cycle ended; invalid before the first.
    QDateTime lastCycleEnd;
    qint64 lastCycleMs = 0;
    quint64 cycles = 0;
};
