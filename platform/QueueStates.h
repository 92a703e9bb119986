// Port: how the spooler's queues stand (stopped, rejecting jobs, what the printer reports).
#pragma once

#include <QString>
#include <QStringList>

#include <optional>

struct QueueState {
    bool stopped = false;
    bool acceptingJobs = true;
    /// What the printer reports beyond "none", as the spooler words it (offline-report, media-empty-error, ...).
    QStringList reasons;
    /// The spooler's own words on the state; may be empty.
    QString message;
};

class QueueStates {
public:
    virtual ~QueueStates() = default;

    /// None when the spooler does not answer or knows no such queue.
    virtual std::optional<QueueState> stateOf(const QString& queue) const = 0;
};
