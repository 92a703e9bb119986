// Port: the processes running on this machine, with the executable names they run under.
#pragma once

#include <QList>
#include <QStringList>

struct RunningProcess {
    quint32 id = 0;
    /// Executable file names without directory (e.g. "soffice.bin"). A launcher that handed over to
    /// another binary is also listed under the launcher's name (e.g. "soffice").
    QStringList exeNames;
};

class ProcessTable {
public:
    virtual ~ProcessTable() = default;

    /// A snapshot of the running processes, in process-id order; empty when it cannot be taken.
    virtual QList<RunningProcess> snapshot() const = 0;
    /// Asks the process to end (SIGTERM); false when it cannot be signalled.
    virtual bool terminate(quint32 id) = 0;
};
