// The running processes of an application, found by its executable's file name.
#include "handoff/ApplicationProcesses.h"

#include "platform/ProcessTable.h"

#include <QFileInfo>

#include <algorithm>

QList<quint32> applicationProcesses(const ProcessTable& processes, const QString& executablePath)
{
    const QString name = QFileInfo(executablePath).fileName();
    QList<quint32> ids;
    if (name.isEmpty())
        return ids;
    for (const RunningProcess& process : processes.snapshot()) {
        const bool matches = std::any_of(process.exeNames.begin(), process.exeNames.end(), [&](const QString& exe) {
            return exe.compare(name, Qt::CaseInsensitive) == 0;
        });
        if (matches)
            ids.append(process.id);
    }
    return ids;
}

QList<quint32> processesStartedSince(const QList<quint32>& before, const QList<quint32>& now)
{
    QList<quint32> started;
    for (const quint32 id : now) {
        if (!before.contains(id))
            started.append(id);
    }
    return started;
}
