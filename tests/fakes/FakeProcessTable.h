// Process table in memory: processes come and go as a test says.
#pragma once

#include "platform/ProcessTable.h"

class FakeProcessTable : public ProcessTable {
public:
    QList<RunningProcess> snapshot() const override
    {
        ++m_snapshots;
        return m_processes;
    }

    void add(quint32 id, const QStringList& exeNames) { m_processes.append({id, exeNames}); }
    void remove(quint32 id)
    {
        m_processes.removeIf([id](const RunningProcess& process) { return process.id == id; });
    }
    int snapshots() const { return m_snapshots; }
    /// Ends the process at once and records it.
    bool terminate(quint32 id) override
    {
        m_terminated.append(id);
        remove(id);
        return true;
    }
    const QList<quint32>& terminated() const { return m_terminated; }

private:
    QList<RunningProcess> m_processes;
    mutable int m_snapshots = 0;
    QList<quint32> m_terminated;
};
